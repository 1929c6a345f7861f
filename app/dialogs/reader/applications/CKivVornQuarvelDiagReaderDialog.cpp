#include "CKivVornQuarvelDiagReaderDialog.h"

#include "ComboValue.h"
#include "DiagnosticSearchPage.h"
#include "HexField.h"
#include "PlainMessageBox.h"
#include "QkivBytes.h"
#include "QkivKivVornQuarvelDiagReader.h"
#include "ui_CKivVornQuarvelDiagReaderDialog.h"

using ApplicationReader = QkivKivVornQuarvelDiagReader;

CKivVornQuarvelDiagReaderDialog::CKivVornQuarvelDiagReaderDialog(QWidget* parent)
    : ApplicationSettingsDialog({ApplicationReader::staticMetaObject, "Quarvel Diag Reader - Application Settings",
                                 "Diag Reader Settings", SinceRevision{7}, AfterReboot::Attach},
                                parent)
    , m_ui(std::make_unique<Ui_CKivVornQuarvelDiagReaderDialogClass>())
    , m_searchPage(new DiagnosticSearchPage(readerRun(), *this))
{
    setUpFields(*m_ui);
    addPage(m_searchPage, "App Test");
    connect(m_ui->filterCountSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &CKivVornQuarvelDiagReaderDialog::setFilterMask);
}

CKivVornQuarvelDiagReaderDialog::~CKivVornQuarvelDiagReaderDialog() = default;

QkivGlobal::Result CKivVornQuarvelDiagReaderDialog::readRecord()
{
    return readInto<ApplicationReader>([this](const ApplicationReader::SETTINGS& settings) {
        m_ui->startAutomaticCheckBox->setChecked(settings.startAutomatic);
        m_ui->useFilterCheckBox->setChecked(settings.useFilter);
        showValue(m_ui->filterAddressSpinBox, settings.filterAddress);
        showValue(m_ui->timeoutSpinBox, settings.timeout);
        showValue(m_ui->threshold1SpinBox, settings.threshold1);
        showValue(m_ui->threshold2SpinBox, settings.threshold2);
        m_bankRead = settings.filterMemBank;
        m_ui->filterMemBankComboBox->setCurrentIndex(m_bankRead);
        m_ui->filterCountSpinBox->setValue(settings.filterMask.size());
        showFilterMask(settings.filterMask);
        if (settings.filterMask.isEmpty()) // the field shows the mask's bytes, and there are none
            m_ui->filterMaskLineEdit->clear();
        m_ui->readPasswordLineEdit->setPassword(settings.passwd);
    });
}

std::optional<QkivGlobal::Result> CKivVornQuarvelDiagReaderDialog::writeRecord()
{
    ApplicationReader::SETTINGS settings;
    settings.startAutomatic = m_ui->startAutomaticCheckBox->isChecked();
    settings.useFilter = m_ui->useFilterCheckBox->isChecked();
    settings.filterAddress = m_ui->filterAddressSpinBox->value();
    settings.timeout = m_ui->timeoutSpinBox->value();
    settings.threshold1 = m_ui->threshold1SpinBox->value();
    settings.threshold2 = m_ui->threshold2SpinBox->value();
    settings.filterMemBank = ComboValue::indexOr(m_ui->filterMemBankComboBox, m_bankRead);

    if (m_ui->filterCountSpinBox->value() > 0) {
        if (!m_ui->filterMaskLineEdit->hasAcceptableInput()) {
            PlainMessageBox::critical(this, "Error", "The Filter Mask is not valid!");
            return std::nullopt;
        }
        settings.filterMask = QkivGlobal::stringToBytes(m_ui->filterMaskLineEdit->text());
    }
    const std::optional<QByteArray> password =
        m_ui->readPasswordLineEdit->passwordOrReport("The password is not valid!");
    if (!password)
        return std::nullopt;
    settings.passwd = *password;
    return readerRun().reader<ApplicationReader>()->setSettings(settings);
}

void CKivVornQuarvelDiagReaderDialog::prepareRun()
{
    m_searchPage->showResult(0, {});
}

void CKivVornQuarvelDiagReaderDialog::prepareReboot()
{
    m_searchPage->endSearch();
}

// The bytes that were typed stay as far as they fit.
void CKivVornQuarvelDiagReaderDialog::setFilterMask()
{
    showFilterMask(QkivGlobal::stringToBytes(m_ui->filterMaskLineEdit->text()));
}

void CKivVornQuarvelDiagReaderDialog::showFilterMask(const QByteArray& mask)
{
    const int byteCount = m_ui->filterCountSpinBox->value();
    HexField::setByteCount(m_ui->filterMaskLineEdit, byteCount);
    m_ui->filterMaskLineEdit->setText(QkivGlobal::bytesToString(mask.leftJustified(byteCount, '\0', true)));
}
