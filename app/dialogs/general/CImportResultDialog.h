#pragma once

#include <QDialog>

#include <memory>

class Ui_CImportResultDialogClass;

/// Tells what became of the files dropped onto the main window, with the details on request.
class CImportResultDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CImportResultDialog(QWidget* parent = nullptr);
    ~CImportResultDialog() override;

    using QDialog::exec;

public slots:
    int exec(const QString& status, const QString& details);

private:
    std::unique_ptr<Ui_CImportResultDialogClass> m_ui;
};
