#include "CKivVornFemtorReaderDialog.h"

#include "QkivKivVornFemtorReader.h"
#include "ui_CKivVornFemtorReaderDialog.h"

using ApplicationReader = QkivKivVornFemtorReader;

CKivVornFemtorReaderDialog::CKivVornFemtorReaderDialog(QWidget* parent)
    : ApplicationSettingsDialog({ApplicationReader::staticMetaObject, "FEMTOR Reader - Application Settings",
                                 "FEMTOR Reader Settings", SinceRevision{2}, AfterReboot::Attach},
                                parent)
    , m_ui(std::make_unique<Ui_CKivVornFemtorReaderDialogClass>())
{
    setUpFields(*m_ui);
}

CKivVornFemtorReaderDialog::~CKivVornFemtorReaderDialog() = default;

QkivGlobal::Result CKivVornFemtorReaderDialog::readRecord()
{
    return readInto<ApplicationReader>([this](const ApplicationReader::SETTINGS& settings) {
        m_ui->autoTempReadCheckBox->setChecked(settings.autoTempRead);
        showValue(m_ui->estimatedTagProcessingTimeSpinBox, settings.estimatedTagProcessTime);
    });
}

std::optional<QkivGlobal::Result> CKivVornFemtorReaderDialog::writeRecord()
{
    ApplicationReader::SETTINGS settings;
    settings.autoTempRead = m_ui->autoTempReadCheckBox->isChecked();
    settings.estimatedTagProcessTime = m_ui->estimatedTagProcessingTimeSpinBox->value();
    return readerRun().reader<ApplicationReader>()->setSettings(settings);
}
