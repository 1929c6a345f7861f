/*
 * Asks for one password and hands it out only when it is valid. tryAccept() stores a valid
 * password and closes the dialog; an invalid one is reported and the dialog stays open.
 */
#include "CGen2PassDialog.h"

#include "FormFonts.h"
#include "ui_CGen2PassDialog.h"

CGen2PassDialog::CGen2PassDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2PassDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    connect(m_ui->okButton, &QPushButton::clicked, this, &CGen2PassDialog::tryAccept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

CGen2PassDialog::~CGen2PassDialog() = default;

int CGen2PassDialog::exec(const QString& text, QByteArray& password)
{
    m_ui->textLabel->setText(text);
    m_ui->passwordLineEdit->reset();
    m_ui->passwordLineEdit->setCursorPosition(0);

    const int result = QDialog::exec();
    // After a cancel the caller's password is untouched, though m_password may still hold one from
    // an earlier run.
    if (result == Accepted)
        password = m_password;
    return result;
}

void CGen2PassDialog::tryAccept()
{
    if (const auto password = m_ui->passwordLineEdit->passwordOrReport(tr("The password is not a valid!"))) {
        m_password = *password;
        accept();
    }
}
