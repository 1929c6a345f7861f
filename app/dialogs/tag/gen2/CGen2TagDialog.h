#pragma once

#include "ConfigDialog.h"

#include <QDialog>

#include <memory>
#include <optional>

class CGen2AmsSL900aDialog;
class CGen2EM4325Dialog;
class CGen2ExplicitReadDialog;
class CGen2KillDialog;
class CGen2LockDialog;
class CGen2NxpConfigWord;
class CGen2NxpG2I2CDialog;
class CGen2NxpG2iLDialog;
class CGen2PassDialog;
class CGen2SetEPCDialog;
class CGen2SetPasswordDialog;
class CGen2StoreText;
class QkivGen2Tag;
class QkivProgressDialog;
class QkivReaderInterface;
class TagMemoryModel;
class Ui_CGen2TagDialogClass;

/// The hub for one Gen2 tag: it names the chip, shows and edits a memory bank, and has a button
/// for each operation and for each feature of the chip.
class CGen2TagDialog : public QDialog, public ConfigDialog
{
    Q_OBJECT

public:
    explicit CGen2TagDialog(QWidget* parent = nullptr);
    ~CGen2TagDialog() override;

public slots:
    /// Shows nothing and returns Rejected unless the reader works with Gen2 tags. Antenna 0 leaves
    /// the working antenna as it is.
    int exec(QkivReaderInterface* reader, const QString& tagId, uint antennaId);
    void done(int result) override;

    bool getTagInfos();

    void readMem();
    void setMem();
    void exportMem();

    void read();
    void setEPC();
    void lock();
    void setPassword();
    void killTag();
    void storeText();
    void nxpSetReadProtect();
    void nxpConfigWord();
    void nxpG2iLDemo();
    void nxpI2CDemo();
    void amsSL900ADemo();
    void em4325Demo();

private:
    using QDialog::exec;

    /// A control that is offered for the chips whose maker and model contain these texts.
    struct ChipControl
    {
        QWidget* widget;
        QString maker;
        QString model = {};
    };

    void connectControls();
    int execPrivate(const QString& readerName);
    void resetFields();
    void showSerialNr(bool visible);
    QList<ChipControl> chipControls() const;
    void shrink();

    /// The progress dialog is shown for as long as the result lives.
    [[nodiscard]] auto showProgress(const QString& text);
    std::optional<QByteArray> getPassword() const;
    QkivGlobal::TMIResult readBank(const QByteArray& password, QByteArray& data);
    void memBankChanged(int index);
    void clearMemory();
    void saveMemory(const QString& bankName, const QByteArray& bytes);

    std::unique_ptr<Ui_CGen2TagDialogClass> m_ui;
    QPointer<QkivGen2Tag> m_tag;             // for the length of a run
    QPointer<QkivProgressDialog> m_progress; // a sibling, since it shows before the dialog does
    TagMemoryModel* m_memoryModel;
    QString m_memBankName;

    CGen2ExplicitReadDialog* m_explicitReadDialog;
    CGen2PassDialog* m_passDialog;
    CGen2KillDialog* m_killDialog;
    CGen2LockDialog* m_lockDialog;
    CGen2SetPasswordDialog* m_setPasswordDialog;
    CGen2SetEPCDialog* m_setEPCDialog;
    CGen2StoreText* m_storeTextDialog;
    QList<CGen2NxpConfigWord*> m_configWordViewers;
    CGen2NxpG2iLDialog* m_g2iLDemoDialog;
    CGen2NxpG2I2CDialog* m_g2I2CDemoDialog;
    CGen2AmsSL900aDialog* m_sl900aDialog;
    CGen2EM4325Dialog* m_em4325Dialog;
};
