#pragma once

#include <QDialog>

#include <memory>

class ExportController;
class Ui_CExportDialog;

/// Lets the user choose the file and the columns of a tag list export, and remembers both for the
/// quick export.
class CExportDialog : public QDialog
{
    Q_OBJECT

public:
    CExportDialog(ExportController* controller, QWidget* parent);
    ~CExportDialog() override;

    QString lastExportPath() const { return m_lastExportPath; }
    quint32 lastExportFlags() const { return m_lastExportFlags; }

    using QDialog::exec;

public slots:
    /// Proposes the file name in the folder of the last export, numbered like a quick export's
    /// while a file has it.
    int exec(const QString& fileName);
    void tryAccept();
    void selectFile();
    void showPath(const QString& path);

protected:
    void changeEvent(QEvent* event) override;

private:
    quint32 tickedColumns() const;

    std::unique_ptr<Ui_CExportDialog> m_ui;
    ExportController* m_controller;
    QString m_lastExportPath;
    quint32 m_lastExportFlags;
};
