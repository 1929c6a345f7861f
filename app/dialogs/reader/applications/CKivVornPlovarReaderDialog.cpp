#include "CKivVornPlovarReaderDialog.h"

#include "QkivKivVornPlovarReader.h"
#include "ui_CKivVornPlovarReaderDialog.h"

using ApplicationReader = QkivKivVornPlovarReader;

CKivVornPlovarReaderDialog::CKivVornPlovarReaderDialog(QWidget* parent)
    : DetectionReaderDialog({ApplicationReader::staticMetaObject, "Plovar Reader - Application Settings",
                             "Plovar Reader Settings", SinceRevision{1}, AfterReboot::Attach},
                            parent)
    , m_ui(std::make_unique<Ui_CKivVornPlovarReaderDialogClass>())
{
    setUpFields(*m_ui);
}

CKivVornPlovarReaderDialog::~CKivVornPlovarReaderDialog() = default;

QkivGlobal::Result CKivVornPlovarReaderDialog::readRecord()
{
    return readInto<ApplicationReader>([this](const ApplicationReader::SETTINGS& settings) {
        showValue(m_ui->minDetectionCountSpinBox, settings.appMinimumDetectCount);
        showValue(m_ui->timeoutSpinBox, settings.appTimeout);
    });
}

std::optional<QkivGlobal::Result> CKivVornPlovarReaderDialog::writeRecord()
{
    ApplicationReader::SETTINGS settings;
    settings.appMinimumDetectCount = m_ui->minDetectionCountSpinBox->value();
    settings.appTimeout = m_ui->timeoutSpinBox->value();
    return readerRun().reader<ApplicationReader>()->setSettings(settings);
}

QkivGlobal::Result CKivVornPlovarReaderDialog::sendStartDetection()
{
    return readerRun().reader<ApplicationReader>()->startDetection();
}
