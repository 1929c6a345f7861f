/*
 * Supplies the two steps that the base dialog runs: prepare() empties the password before each
 * run, and operate() sends the kill command and leaves the reporting to conclude().
 */
#include "CGen2KillDialog.h"

#include "QkivGen2Tag.h"
#include "ui_CGen2KillDialog.h"

CGen2KillDialog::CGen2KillDialog(QWidget* parent)
    : Gen2OperationDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2KillDialogClass>())
{
    setUpForm(*m_ui);
}

CGen2KillDialog::~CGen2KillDialog() = default;

bool CGen2KillDialog::prepare()
{
    clearInfo();
    m_ui->passwordLineEdit->reset();
    return true;
}

void CGen2KillDialog::operate()
{
    const auto password = m_ui->passwordLineEdit->passwordOrReport(tr("The password is not a valid!"));
    // Nothing has been sent to the tag yet, and the dialog stays open for another entry.
    if (!password)
        return;

    const QString epc = tag()->tagId();
    conclude(tag()->killTag(*password), "Could not kill tag",
             {"-- Kill tag " + epc + " - OK -- ", "Kill", "Killed tag " + epc});
}
