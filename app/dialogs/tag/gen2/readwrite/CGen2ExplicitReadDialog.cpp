/*
 * Binds its form to the shared Gen2 read/write logic and adds only a way to open and cancel it.
 */
#include "CGen2ExplicitReadDialog.h"

#include "ui_CGen2ExplicitReadDialog.h"

CGen2ExplicitReadDialog::CGen2ExplicitReadDialog(QWidget* parent)
    : Gen2ReadWriteDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2ExplicitReadDialogClass>())
{
    setUpForm(*m_ui);
    // Must be done before exec(), because showTag() sets the bank box.
    setBankBox(m_ui->memBankBox);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

CGen2ExplicitReadDialog::~CGen2ExplicitReadDialog() = default;

int CGen2ExplicitReadDialog::exec(QkivGen2Tag* tag)
{
    showTag(tag);
    return QDialog::exec();
}
