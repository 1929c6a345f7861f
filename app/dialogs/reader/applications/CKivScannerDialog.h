#pragma once

#include "ConfigDialog.h"
#include "ReaderRun.h"

#include <QDialog>

#include <memory>

class Ui_CKivScannerDialogClass;

/// Sets what the display of a scanner reader shows. It reads nothing from the reader.
class CKivScannerDialog : public QDialog, private ConfigDialog
{
    Q_OBJECT

public:
    explicit CKivScannerDialog(QWidget* parent = nullptr);
    ~CKivScannerDialog() override;

    using QDialog::exec;

public slots:
    /// Returns 0 without showing the dialog for a reader of another application.
    int exec(QkivReaderInterface* reader);
    void setLcdMode();
    void setLcdCustomText();

private:
    std::unique_ptr<Ui_CKivScannerDialogClass> m_ui;
    ReaderRun m_run;
};
