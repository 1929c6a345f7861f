#include "CKivScannerDialog.h"

#include "FormFonts.h"
#include "PlainMessageBox.h"
#include "QkivKivScanner.h"
#include "ui_CKivScannerDialog.h"

namespace {

// The mask has a fixed blank between the cells. An unfilled cell is missing from the text, which
// makes the line too short for the reader.
QString cellsOf(const QLineEdit* edit)
{
    const QString text = edit->text();
    QString cells;
    for (int position = 0; position < text.size(); position += 2)
        cells += text[position];
    return cells;
}

} // namespace

CKivScannerDialog::CKivScannerDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CKivScannerDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->setLcdModeButton, &QPushButton::clicked, this, &CKivScannerDialog::setLcdMode);
    connect(m_ui->setCustomTextButton, &QPushButton::clicked, this, &CKivScannerDialog::setLcdCustomText);
}

CKivScannerDialog::~CKivScannerDialog() = default;

int CKivScannerDialog::exec(QkivReaderInterface* reader)
{
    if (!qobject_cast<QkivKivScanner*>(reader))
        return Rejected;
    clearInfo();
    m_ui->lcdModeBox->setCurrentIndex(0);
    m_ui->customLine1Edit->clear();
    m_ui->customLine2Edit->clear();
    m_run.begin(reader);
    return m_run.exec(this);
}

void CKivScannerDialog::setLcdMode()
{
    clearInfo();
    const int mode = m_ui->lcdModeBox->currentIndex() - 1; // the first item is empty
    if (mode < 0) {
        PlainMessageBox::warning(this, "Set LCD Mode", "Please specify a LCD Mode that should be set.");
        return;
    }
    auto* scanner = m_run.reader<QkivKivScanner>();
    if (scanner && scanner->setLcdMode(mode) == QkivGlobal::RES_OK)
        infoSetOK("-- Lcd Mode set " + m_ui->lcdModeBox->currentText() + " --");
    else
        infoSetError("-- Could not set Lcd Mode " + m_ui->lcdModeBox->currentText() + " --");
}

void CKivScannerDialog::setLcdCustomText()
{
    clearInfo();
    const QString text = cellsOf(m_ui->customLine1Edit) + cellsOf(m_ui->customLine2Edit);
    auto* scanner = m_run.reader<QkivKivScanner>();
    if (scanner && scanner->setLcdText(text) == QkivGlobal::RES_OK)
        infoSetOK("-- Lcd Text set to " + text + " --");
    else
        infoSetError("-- Could not set Lcd Text to " + text + " --");
}
