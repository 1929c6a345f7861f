/*
 * Keeps a confirmed copy of the two settings apart from the widgets, so the getters ignore edits
 * until OK. Both buttons end in done(), which copies the widgets only for Accepted.
 */
#include "SerialPortSettingsDialog.h"

#include "ui_SerialPortSettingsDialog.h"

SerialPortSettingsDialog::SerialPortSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_SerialPortSettingsDialogClass>())
{
    m_ui->setupUi(this);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

SerialPortSettingsDialog::~SerialPortSettingsDialog() = default;

void SerialPortSettingsDialog::resetValues()
{
    m_ui->baudRateComboBox->setCurrentIndex(0);
    m_ui->hwFlowControlCheckBox->setChecked(false);
    // Taken over at once, so the getters give the defaults without an OK.
    takeValues();
}

void SerialPortSettingsDialog::done(int result)
{
    if (result == Accepted)
        takeValues();
    QDialog::done(result);
}

void SerialPortSettingsDialog::takeValues()
{
    // The index itself is the value, so the combo box entries must stand in the order of
    // SerialBaud.
    m_baudrate = m_ui->baudRateComboBox->currentIndex();
    m_hwFlowControl = m_ui->hwFlowControlCheckBox->isChecked();
}
