#pragma once

#include <QDialog>

#include <memory>

class Ui_CGen2PassDialogClass;

/// Asks for one tag password.
class CGen2PassDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CGen2PassDialog(QWidget* parent = nullptr);
    ~CGen2PassDialog() override;

public slots:
    /// The password is set only when the result is Accepted.
    int exec(const QString& text, QByteArray& password);
    void tryAccept();

private:
    using QDialog::exec;

    std::unique_ptr<Ui_CGen2PassDialogClass> m_ui;
    QByteArray m_password;
};
