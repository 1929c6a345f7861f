/*
 * Asks for the path and columns of an export and leaves the writing to the controller. exec()
 * proposes a path, selectFile() may replace it, and tryAccept() hands it over with the ticked
 * columns. The folder and the column flags stay in this object between calls, where the controller
 * gets them for an export without the dialog.
 */
#include "CExportDialog.h"

#include "Export.h"
#include "ExportController.h"
#include "FormFonts.h"
#include "PlainMessageBox.h"
#include "QkivFileExport.h"
#include "ui_CExportDialog.h"

CExportDialog::CExportDialog(ExportController* controller, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CExportDialog>())
    , m_controller(controller)
    , m_lastExportPath(Export::lastFolder())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    // The form's initial ticks serve a quick export that comes before any use of the dialog; they
    // can be read only after setupUi().
    m_lastExportFlags = tickedColumns();

    connect(m_ui->okButton, &QPushButton::clicked, this, &CExportDialog::tryAccept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &CExportDialog::reject);
    connect(m_ui->selectButton, &QPushButton::clicked, this, &CExportDialog::selectFile);
}

CExportDialog::~CExportDialog() = default;

int CExportDialog::exec(const QString& fileName)
{
    // A quick export of the same minute may have the name already; OK would replace it unasked.
    showPath(Export::unusedPath(m_lastExportPath + '/' + fileName));
    return QDialog::exec();
}

void CExportDialog::tryAccept()
{
    const QString path = m_ui->fileLineEdit->text();
    m_lastExportFlags = tickedColumns();
    if (m_controller->exportTagListToFile(path, m_lastExportFlags, ExportController::Separator) != 0) {
        m_controller->showLastError(this);
        // The dialog stays open with its entries, so that the user can try another path.
        return;
    }

    Export::rememberFolderOf(path);
    // Read back after the new folder has been stored, so that the next proposal starts there.
    m_lastExportPath = Export::lastFolder();
    accept();
    PlainMessageBox::information(this, "Export", "The tag list was successfully exported");
}

void CExportDialog::selectFile()
{
    const QString path = QkivGlobal::askForCsvFileName(this, tr("Export"), m_ui->fileLineEdit->text());
    // An empty name leaves the path in the edit as it was.
    if (!path.isEmpty())
        showPath(path);
}

// A path in the home folder is longer than the form was drawn for; the dialog grows to show it whole.
void CExportDialog::showPath(const QString& path)
{
    constexpr int Padding = 16; // the frame and the edit's own margins
    constexpr int MaxWidth = 900;
    QLineEdit* edit = m_ui->fileLineEdit;
    edit->setText(path);
    // A text 500 pixels wide asks for 516; one of 1200 gets 900 and scrolls within the edit. A
    // shorter path lowers the minimum again.
    edit->setMinimumWidth(std::min(edit->fontMetrics().horizontalAdvance(path) + Padding, MaxWidth));
}

void CExportDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

quint32 CExportDialog::tickedColumns() const
{
    // The tag id has no box, as it is written in any case. Ticking only the tag type and the
    // reader name gives 0x1 | 0x10000 = 0x10001.
    const std::pair<const QCheckBox*, quint32> boxes[] = {
        {m_ui->tagTypeBox, ExportController::TagTypeColumn},
        {m_ui->readCountBox, ExportController::ReadCountColumn},
        {m_ui->timeStampBox, ExportController::TimeStampColumn},
        {m_ui->readerNameBox, ExportController::ReaderNameColumn},
        {m_ui->readerSerialBox, ExportController::ReaderSerialColumn},
        {m_ui->readerAntennaBox, ExportController::ReaderAntennaColumn},
    };
    quint32 flags = 0;
    for (const auto& [box, flag] : boxes) {
        if (box->isChecked())
            flags |= flag;
    }
    return flags;
}
