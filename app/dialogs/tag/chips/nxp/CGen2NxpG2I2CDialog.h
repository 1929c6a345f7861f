#pragma once

#include "ChipDialog.h"

#include <optional>

class PollControl;
class QLabel;
class QStandardItemModel;
class QkivKivVornReader;
class Ui_CGen2NxpG2I2CDialogClass;

/// The demo of the UCODE I²C: it reads the download register as fast as the reader allows, shows its
/// bits and keeps a history. It opens only for a tag of a passive reader.
class CGen2NxpG2I2CDialog : public ChipDialog
{
    Q_OBJECT

public:
    explicit CGen2NxpG2I2CDialog(QWidget* parent = nullptr);
    ~CGen2NxpG2I2CDialog() override;

private:
    /// In the order of the combo box. The last two hold the RF field on.
    enum ReadMode {
        IdBased,
        IdBasedPower,
        HandleBasedPower,
    };

    bool prepare() override;

    void runI2CTest();
    void endRun();
    void runPass();
    bool isDownloadReady();
    void readDownloadRegister();

    /// A failure is shown, and renews the handle in the mode that uses one.
    std::optional<ushort> readWord(ushort address);
    QkivGlobal::TMIResult readByMode(ushort address, QByteArray& data);
    bool searchForHandle();
    ReadMode mode() const;
    /// Null once the reader is gone.
    QkivKivVornReader* reader() const;

    QLabel* bitCell(int bit) const;
    void resetBitMask();
    void setBitMask(ushort value);
    void clearHistory();
    void addToHistory(ushort value);

    std::unique_ptr<Ui_CGen2NxpG2I2CDialogClass> m_ui;
    QStandardItemModel* m_history;
    PollControl* m_poll;
    QByteArray m_password;
    QByteArray m_handle;
    bool m_passFailed = false;
};
