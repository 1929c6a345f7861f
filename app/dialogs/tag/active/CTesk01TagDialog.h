#pragma once

#include "ActiveTagDialog.h"

#include <optional>

class QSlider;
class TagMemoryModel;
class Ui_CTesk01TagDialogClass;

/// The settings and the user memory of one of the active family's own tags.
class CTesk01TagDialog : public ActiveTagDialog
{
    Q_OBJECT

public:
    /// Where the tag keeps a setting, and what the status lines call it.
    struct Setting
    {
        uchar bank;
        ushort address;
        const char* name;
    };

    explicit CTesk01TagDialog(QWidget* parent = nullptr);
    ~CTesk01TagDialog() override;

public slots:
    /// A reader of another tag type gives Rejected at once.
    int exec(QkivReaderInterface* ph, const QString& tagId, uint antennaId);
    void readMem();
    /// Writes the whole bank, edited or not.
    void setMem();
    void setTxTimeout();
    void setButtonMode();

private:
    using QDialog::exec;

    void prepare() override;
    void currentTabIndexChanged(int index);
    void currentButtonModeChanged(int index);
    void refuseEntry(int offset);
    void clearMemory();

    void readMainSettings();
    void readButtonSettings();
    std::optional<QByteArray> readSettingsBank(uchar bank, int minimumSize);
    void setAttenuation(const Setting& setting, const QSlider* slider);
    void writeSetting(const Setting& setting, const QByteArray& value);

    // These two show a progress dialog.
    QkivGlobal::TMIResult readBank(uchar bank, QByteArray& data);
    QkivGlobal::TMIResult writeWithProgress(uchar bank, ushort address, const QByteArray& data);

    std::unique_ptr<Ui_CTesk01TagDialogClass> m_ui;
    TagMemoryModel* m_memoryModel;
    uchar m_currentBank = 0;
    quint8 m_buttonModeRead = 0;
    bool m_mainSettingsRead = false;
    bool m_buttonSettingsRead = false;
};
