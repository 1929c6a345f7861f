#pragma once

#include "ConfigDialog.h"

#include <QDialog>

#include <memory>

class QkivGen2Tag;
class QkivReaderInterface;
class Ui_CGen2NxpResetReadProtectDialogClass;

/// Lifts the ReadProtect of an NXP tag. It stands in for the Gen2 tag dialog while the reader
/// inventories read-protected tags.
class CGen2NxpResetReadProtectDialog : public QDialog, public ConfigDialog
{
    Q_OBJECT

public:
    explicit CGen2NxpResetReadProtectDialog(QWidget* parent = nullptr);
    ~CGen2NxpResetReadProtectDialog() override;

public slots:
    /// Shows nothing and returns Rejected unless the reader is in that mode. Antenna 0 leaves the
    /// working antenna as it is.
    int exec(QkivReaderInterface* reader, const QString& tagId, uint antennaId);
    void tryAccept();
    void done(int result) override;

private:
    using QDialog::exec;

    std::unique_ptr<Ui_CGen2NxpResetReadProtectDialogClass> m_ui;
    QPointer<QkivGen2Tag> m_tag; // while the dialog is open
};
