#include "CKivVornZORVBuzzerAppReaderDialog.h"

#include "QkivKivVornZORVBuzzerAppReader.h"
#include "ui_CKivVornZORVBuzzerAppReaderDialog.h"

using ApplicationReader = QkivKivVornZORVBuzzerAppReader;

CKivVornZORVBuzzerAppReaderDialog::CKivVornZORVBuzzerAppReaderDialog(QWidget* parent)
    : ApplicationSettingsDialog({ApplicationReader::staticMetaObject, "ZORV Buzz - Application Settings",
                                 "ZORV Buzzer Application Settings", AnyRevision, AfterReboot::Wait},
                                parent)
    , m_ui(std::make_unique<Ui_CKivVornZORVBuzzerAppReaderDialogClass>())
{
    setUpFields(*m_ui);
}

CKivVornZORVBuzzerAppReaderDialog::~CKivVornZORVBuzzerAppReaderDialog() = default;

QkivGlobal::Result CKivVornZORVBuzzerAppReaderDialog::readRecord()
{
    return readInto<ApplicationReader>([this](const ApplicationReader::SETTINGS& settings) {
        showValue(m_ui->buzzerFrequencySpinBox, settings.appBuzzerFrequency);
    });
}

std::optional<QkivGlobal::Result> CKivVornZORVBuzzerAppReaderDialog::writeRecord()
{
    ApplicationReader::SETTINGS settings;
    settings.appBuzzerFrequency = m_ui->buzzerFrequencySpinBox->value();
    return readerRun().reader<ApplicationReader>()->setSettings(settings);
}
