#include "CKivVornHidKeyboardReaderDialog.h"

#include "QkivKivVornHidKeyboardReader.h"
#include "ui_CKivVornHidKeyboardReaderDialog.h"

using ApplicationReader = QkivKivVornHidKeyboardReader;

CKivVornHidKeyboardReaderDialog::CKivVornHidKeyboardReaderDialog(QWidget* parent)
    : ApplicationSettingsDialog({ApplicationReader::staticMetaObject,
                                 "HID-Keyboard Reader Reader - Application Settings", "HID-Keyboard Reader Settings",
                                 AnyRevision, AfterReboot::Wait},
                                parent)
    , m_ui(std::make_unique<Ui_CKivVornHidKeyboardReaderDialogClass>())
{
    setUpFields(*m_ui);
}

CKivVornHidKeyboardReaderDialog::~CKivVornHidKeyboardReaderDialog() = default;

QkivGlobal::Result CKivVornHidKeyboardReaderDialog::readRecord()
{
    return readInto<ApplicationReader>([this](const ApplicationReader::SETTINGS& settings) {
        showValue(m_ui->attenuationSpinBox, settings.attenuation);
        showValue(m_ui->timeoutSpinBox, settings.powerSafeTime);
        m_ui->prependEnterCheckBox->setChecked(settings.prependEnter);
        m_ui->appendEnterCheckBox->setChecked(settings.appendEnter);
        showValue(m_ui->resetTimeSpinBox, settings.deleteTime);
    });
}

std::optional<QkivGlobal::Result> CKivVornHidKeyboardReaderDialog::writeRecord()
{
    ApplicationReader::SETTINGS settings;
    settings.attenuation = m_ui->attenuationSpinBox->value();
    settings.powerSafeTime = m_ui->timeoutSpinBox->value();
    settings.prependEnter = m_ui->prependEnterCheckBox->isChecked();
    settings.appendEnter = m_ui->appendEnterCheckBox->isChecked();
    settings.deleteTime = m_ui->resetTimeSpinBox->value();
    return readerRun().reader<ApplicationReader>()->setSettings(settings);
}
