#include "CKivVornStennicReaderDialog.h"

#include "QkivKivVornStennicReader.h"
#include "ui_CKivVornStennicReaderDialog.h"

using ApplicationReader = QkivKivVornStennicReader;

CKivVornStennicReaderDialog::CKivVornStennicReaderDialog(QWidget* parent)
    : DetectionReaderDialog({ApplicationReader::staticMetaObject, "Stennic Reader - Application Settings",
                             "Stennic Reader Settings", SinceRevision{1}, AfterReboot::Attach},
                            parent)
    , m_ui(std::make_unique<Ui_CKivVornStennicReaderDialogClass>())
{
    setUpFields(*m_ui);
}

CKivVornStennicReaderDialog::~CKivVornStennicReaderDialog() = default;

QkivGlobal::Result CKivVornStennicReaderDialog::readRecord()
{
    return readInto<ApplicationReader>([this](const ApplicationReader::SETTINGS& settings) {
        showValue(m_ui->timeoutSpinBox, settings.appScanTimeout);
    });
}

std::optional<QkivGlobal::Result> CKivVornStennicReaderDialog::writeRecord()
{
    ApplicationReader::SETTINGS settings;
    settings.appScanTimeout = m_ui->timeoutSpinBox->value();
    return readerRun().reader<ApplicationReader>()->setSettings(settings);
}

QkivGlobal::Result CKivVornStennicReaderDialog::sendStartDetection()
{
    return readerRun().reader<ApplicationReader>()->startDetection();
}
