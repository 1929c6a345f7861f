/*
 * Collects the current password and a new one, and sets the new one as the kill or the access
 * password. The type box decides which of the two tag calls operate() makes, and conclude()
 * reports the result.
 */
#include "CGen2SetPasswordDialog.h"

#include "QkivGen2Tag.h"
#include "ui_CGen2SetPasswordDialog.h"

namespace {

/// The entries of the type box.
enum PasswordType {
    // The values are indexes of the type box, so they must follow the order of its entries in the
    // form.
    KillPassword,
    AccessPassword,
};

} // namespace

CGen2SetPasswordDialog::CGen2SetPasswordDialog(QWidget* parent)
    : Gen2OperationDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2SetPasswordDialogClass>())
{
    setUpForm(*m_ui);
}

CGen2SetPasswordDialog::~CGen2SetPasswordDialog() = default;

bool CGen2SetPasswordDialog::prepare()
{
    // Both passwords are emptied for each run, and the type goes back to the access password.
    m_ui->currentPasswordLineEdit->reset();
    m_ui->newPasswordLineEdit->reset();
    m_ui->typeBox->setCurrentIndex(AccessPassword);
    return true;
}

void CGen2SetPasswordDialog::operate()
{
    const auto current = m_ui->currentPasswordLineEdit->passwordOrReport(tr("The current password is not a valid!"));
    if (!current)
        return;
    const auto wanted = m_ui->newPasswordLineEdit->passwordOrReport(tr("The new password is not a valid!"));
    if (!wanted)
        return;

    // Any index other than that of the kill password sets the access password.
    const QkivGlobal::TMIResult result = m_ui->typeBox->currentIndex() == KillPassword
                                             ? tag()->setKillPassword(*current, *wanted)
                                             : tag()->setAccessPassword(*current, *wanted);
    // The type's name comes from the box, so the message uses the wording of the form.
    const QString text = "Set " + m_ui->typeBox->currentText() + " Password of tag " + tag()->tagId();
    conclude(result, "Could not set password", {"-- " + text + " - OK -- ", "Set password", text});
}
