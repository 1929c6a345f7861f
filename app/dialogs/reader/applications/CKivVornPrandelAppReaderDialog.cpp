#include "CKivVornPrandelAppReaderDialog.h"

#include "ui_CKivVornPrandelAppReaderDialog.h"

using ApplicationReader = QkivKivVornPrandelAppReader;

CKivVornPrandelAppReaderDialog::CKivVornPrandelAppReaderDialog(QWidget* parent)
    : ApplicationSettingsDialog({ApplicationReader::staticMetaObject, "Prandel Dongle - Application Settings",
                                 "Prandel Application Settings", AnyRevision, AfterReboot::Wait},
                                parent)
    , m_ui(std::make_unique<Ui_CKivVornPrandelAppReaderDialogClass>())
{
    setUpFields(*m_ui);
    m_formDefaults = shownSettings();
}

CKivVornPrandelAppReaderDialog::~CKivVornPrandelAppReaderDialog() = default;

QkivGlobal::Result CKivVornPrandelAppReaderDialog::readRecord()
{
    return readInto<ApplicationReader>([this](const ApplicationReader::SETTINGS& settings) {
        showValue(m_ui->buzzerFrequencySpinBox, settings.appBuzzerFrequency);
        showValue(m_ui->resetTimeSpinBox, settings.deleteTime);
        m_ui->playBuzzerOnReadCheckBox->setChecked(settings.appPlayBuzz);
        showValue(m_ui->buzzerTimeSpinBox, settings.appBuzzTime);
        m_ui->vibrateOnReadCheckBox->setChecked(settings.appPlayVibr);
        showValue(m_ui->vibrateTimeSpinBox, settings.appVibrTime);
        if (readerRun().reader<ApplicationReader>()->hasKeyboardSettings())
            showKeyboardSettings(settings);
    });
}

std::optional<QkivGlobal::Result> CKivVornPrandelAppReaderDialog::writeRecord()
{
    return readerRun().reader<ApplicationReader>()->setSettings(shownSettings());
}

void CKivVornPrandelAppReaderDialog::prepareRun()
{
    const bool hasKeyboard = readerRun().reader<ApplicationReader>()->hasKeyboardSettings();
    m_ui->hidGroupBox->setEnabled(hasKeyboard);
    m_ui->powerSafeTimeSpinBox->setEnabled(hasKeyboard);
    if (!hasKeyboard)
        showKeyboardSettings(m_formDefaults);
}

void CKivVornPrandelAppReaderDialog::showKeyboardSettings(const ApplicationReader::SETTINGS& settings)
{
    showValue(m_ui->attenuationSpinBox, settings.attenuation);
    showValue(m_ui->powerSafeTimeSpinBox, settings.powerSafeTime);
    m_ui->prependEnterCheckBox->setChecked(settings.prependEnter);
    m_ui->appendEnterCheckBox->setChecked(settings.appendEnter);
    m_ui->hidGroupBox->setChecked(settings.hidEnabled);
}

ApplicationReader::SETTINGS CKivVornPrandelAppReaderDialog::shownSettings() const
{
    ApplicationReader::SETTINGS settings;
    settings.appBuzzerFrequency = m_ui->buzzerFrequencySpinBox->value();
    settings.deleteTime = m_ui->resetTimeSpinBox->value();
    settings.appPlayBuzz = m_ui->playBuzzerOnReadCheckBox->isChecked();
    settings.appBuzzTime = m_ui->buzzerTimeSpinBox->value();
    settings.appPlayVibr = m_ui->vibrateOnReadCheckBox->isChecked();
    settings.appVibrTime = m_ui->vibrateTimeSpinBox->value();
    settings.attenuation = m_ui->attenuationSpinBox->value();
    settings.powerSafeTime = m_ui->powerSafeTimeSpinBox->value();
    settings.prependEnter = m_ui->prependEnterCheckBox->isChecked();
    settings.appendEnter = m_ui->appendEnterCheckBox->isChecked();
    settings.hidEnabled = m_ui->hidGroupBox->isChecked();
    return settings;
}
