/*
 * Runs one session with a Gen2 tag. exec() selects the tag, execPrivate() clears the form, reads
 * what the tag tells about itself and opens the dialog, and done() deletes the tag. m_tag is a
 * QPointer and turns null at that moment, so code that has let events run must check it again. The
 * buttons lead to slots that either work on the tag and the shown memory bank here or hand m_tag
 * to a dialog of their own.
 */
#include "CGen2TagDialog.h"

#include "CGen2AmsSL900aDialog.h"
#include "CGen2EM4325Dialog.h"
#include "CGen2ExplicitReadDialog.h"
#include "CGen2KillDialog.h"
#include "CGen2LockDialog.h"
#include "CGen2NxpConfigWord.h"
#include "CGen2NxpG2I2CDialog.h"
#include "CGen2NxpG2iLDialog.h"
#include "CGen2PassDialog.h"
#include "CGen2SetEPCDialog.h"
#include "CGen2SetPasswordDialog.h"
#include "CGen2StoreText.h"
#include "Export.h"
#include "FormFonts.h"
#include "Gen2TagSelection.h"
#include "NxpChipLayout.h"
#include "PlainMessageBox.h"
#include "QkivGen2Tag.h"
#include "QkivProgressDialog.h"
#include "QkivReaderInterface.h"
#include "TagMemoryModel.h"
#include "ui_CGen2TagDialog.h"

#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <limits>

using namespace QkivGlobal;

namespace {

constexpr int InitialWidth = 500;
constexpr int InformationAttempts = 4;

// The Gen2 reserved bank holds the kill and the access password, four bytes each.
constexpr uchar ReservedBankSize = 8;
constexpr uchar AsMuchAsPossible = 0;
/// A reply of this many bytes may have been cut short by the reader.
constexpr int FullChunkSize = 200;

/// How far the bar stays from its end while the amount of work is unknown.
constexpr int StepsAhead = 10;

} // namespace

CGen2TagDialog::CGen2TagDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2TagDialogClass>())
    , m_progress(new QkivProgressDialog(ProgressBarSteps, parent))
    , m_memoryModel(new TagMemoryModel(this))
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    m_memoryModel->showIn(m_ui->memoryTableView);

    m_explicitReadDialog = new CGen2ExplicitReadDialog(this);
    m_passDialog = new CGen2PassDialog(this);
    m_killDialog = new CGen2KillDialog(this);
    m_lockDialog = new CGen2LockDialog(this);
    m_setPasswordDialog = new CGen2SetPasswordDialog(this);
    m_setEPCDialog = new CGen2SetEPCDialog(this);
    m_storeTextDialog = new CGen2StoreText(this);
    for (const NxpChipLayout& layout : NxpChipLayout::all())
        m_configWordViewers << new CGen2NxpConfigWord(layout, this);
    m_g2iLDemoDialog = new CGen2NxpG2iLDialog(this);
    m_g2I2CDemoDialog = new CGen2NxpG2I2CDialog(this);
    m_sl900aDialog = new CGen2AmsSL900aDialog(this);
    m_em4325Dialog = new CGen2EM4325Dialog(this);

    connectControls();
    resize(InitialWidth, height());
}

CGen2TagDialog::~CGen2TagDialog()
{
    // The parent of this dialog owns m_progress, not the dialog itself. If the parent has deleted
    // it already, the QPointer is null and the delete does nothing.
    delete m_progress;
}

void CGen2TagDialog::connectControls()
{
    const auto onClick = [this](QPushButton* button, auto slot) { connect(button, &QPushButton::clicked, this, slot); };
    onClick(m_ui->okButton, &QDialog::accept);
    onClick(m_ui->refreshTIDButton, &CGen2TagDialog::getTagInfos);
    onClick(m_ui->readMemButton, &CGen2TagDialog::readMem);
    onClick(m_ui->setMemButton, &CGen2TagDialog::setMem);
    onClick(m_ui->exportMemButton, &CGen2TagDialog::exportMem);
    onClick(m_ui->readButton, &CGen2TagDialog::read);
    onClick(m_ui->setEPCButton, &CGen2TagDialog::setEPC);
    onClick(m_ui->setPasswordButton, &CGen2TagDialog::setPassword);
    onClick(m_ui->lockButton, &CGen2TagDialog::lock);
    onClick(m_ui->killTagButton, &CGen2TagDialog::killTag);
    onClick(m_ui->storeTextButton, &CGen2TagDialog::storeText);
    onClick(m_ui->nxpSetReadProtectButton, &CGen2TagDialog::nxpSetReadProtect);
    onClick(m_ui->nxpConfigWordButton, &CGen2TagDialog::nxpConfigWord);
    onClick(m_ui->nxpG2iLDemoButton, &CGen2TagDialog::nxpG2iLDemo);
    onClick(m_ui->nxpI2CDemoButton, &CGen2TagDialog::nxpI2CDemo);
    onClick(m_ui->amsSL900ADemoButton, &CGen2TagDialog::amsSL900ADemo);
    onClick(m_ui->em4325DemoButton, &CGen2TagDialog::em4325Demo);

    connect(m_ui->memBankBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CGen2TagDialog::memBankChanged);
    connect(m_memoryModel, &TagMemoryModel::entryRefused, this, [this] {
        PlainMessageBox::critical(this, tr("Error"), tr("The data written in the memory table are not valid!"));
    });
}

int CGen2TagDialog::exec(QkivReaderInterface* reader, const QString& tagId, uint antennaId)
{
    // A queued job may ask for the dialog while it is open for another tag.
    if (m_tag)
        return Rejected;
    m_tag = selectGen2Tag(reader, tagId, antennaId, this);
    return m_tag ? execPrivate(reader->name()) : Rejected;
}

int CGen2TagDialog::execPrivate(const QString& readerName)
{
    connect(m_tag, &QkivTagInterface::stepDone, m_progress, &QkivProgressDialog::progressChanged);
    m_ui->tagIdEdit->setText(m_tag->tagId());
    m_ui->readerIdEdit->setText(readerName);
    resetFields();

    // A read can fail, so up to four are tried; the dialog opens even if all four fail, and the
    // refresh button can try again.
    for (int attempt = 0; attempt < InformationAttempts; ++attempt) {
        if (getTagInfos())
            break;
    }
    // Waits for the event loop that QDialog::exec() starts: by then the dialog is shown, and its
    // frame and the visible chip buttons count in its size.
    QTimer::singleShot(0, this, &CGen2TagDialog::shrink);
    return QDialog::exec();
}

// accept() and reject() both end here, so either way of closing releases the tag. Deleting it
// nulls m_tag, which lets exec() take the next tag and ends the loop of a running readBank().
void CGen2TagDialog::done(int result)
{
    delete m_tag;
    QDialog::done(result);
}

void CGen2TagDialog::resetFields()
{
    for (QLineEdit* edit :
         {m_ui->manufacturerInfoEdit, m_ui->modelInfoEdit, m_ui->userMemSizeInfoEdit, m_ui->serialNrLineEdit})
        edit->clear();
    showSerialNr(false);
    // Hidden first because getTagInfos() only shows controls; without this, buttons for the
    // previous tag's chip would stay.
    for (const ChipControl& control : chipControls())
        control.widget->hide();

    m_ui->accessPasswordEdit->reset();
    m_ui->memBankBox->setCurrentIndex(QkivGen2Tag::BANK_RESERVED);
    // Called directly as well, since the combo box sends no signal when its index was already this
    // one.
    memBankChanged(QkivGen2Tag::BANK_RESERVED);
    clearInfo();
}

void CGen2TagDialog::showSerialNr(bool visible)
{
    m_ui->serialNrLabel->setVisible(visible);
    m_ui->serialNrLineEdit->setVisible(visible);
}

// Pairs each chip control with the texts that must occur in the maker and model names; an entry
// without a model goes by the maker alone. The configuration word button is listed once for each
// viewer, so it appears as soon as one marker fits.
QList<CGen2TagDialog::ChipControl> CGen2TagDialog::chipControls() const
{
    const QString nxp = "NXP";
    const QString ams = "Austria Microsystems";
    const QString em = "EM Microelectronics";
    QList<ChipControl> controls = {
        {m_ui->nxpBox, nxp},
        {m_ui->nxpSetReadProtectButton, nxp},
        {m_ui->nxpG2iLDemoButton, nxp, "G2iL"},
        {m_ui->nxpI2CDemoButton, nxp, "I²C"},
        {m_ui->amsBox, ams},
        {m_ui->amsSL900ADemoButton, ams, "SL900A"},
        {m_ui->emBox, em},
        {m_ui->em4325DemoButton, em, "4325"},
    };
    for (const CGen2NxpConfigWord* viewer : m_configWordViewers)
        controls.append({m_ui->nxpConfigWordButton, nxp, viewer->modelMarker()});
    return controls;
}

// Takes the least size, in the middle of the parent window but wholly on its screen.
void CGen2TagDialog::shrink()
{
    resize(0, 0);
    if (!parentWidget())
        return;

    const QWidget* owner = parentWidget()->window();
    const QSize size = frameSize();
    const QSize spare = owner->frameSize() - size;
    const QRect screen = owner->screen()->geometry();
    // Half of the spare width centres the dialog: an owner at x = 100 that is 600 wider gives x =
    // 400. qMax comes last, so a dialog larger than the screen keeps its left and top edges
    // visible.
    move(qMax(screen.left(), qMin(owner->x() + spare.width() / 2, screen.right() - size.width())),
         qMax(screen.top(), qMin(owner->y() + spare.height() / 2, screen.bottom() - size.height())));
}

// Returns a guard that hides the progress dialog when the caller's scope ends, early returns
// included. Because the return type is deduced, this must be defined above its callers.
auto CGen2TagDialog::showProgress(const QString& text)
{
    m_progress->setText(text);
    m_progress->progressChanged(0, StepsAhead);
    m_progress->show();
    return qScopeGuard([this] { m_progress->hide(); });
}

bool CGen2TagDialog::getTagInfos()
{
    const auto progress = showProgress(tr("Reading data from tag..."));
    if (const TMIResult result = m_tag->readInformations(); result != TMI_OK) {
        handleError(result, "Could not read Informations");
        return false;
    }

    m_ui->manufacturerInfoEdit->setText(m_tag->manufacturer());
    m_ui->modelInfoEdit->setText(m_tag->model());
    m_ui->userMemSizeInfoEdit->setText(m_tag->userMemSize());
    if (m_tag->hasSerialNr()) {
        showSerialNr(true);
        m_ui->serialNrLineEdit->setText(m_tag->serialNr());
    }
    infoSetOK("-- Load tag informations - OK --");

    for (const ChipControl& control : chipControls()) {
        if (m_tag->manufacturer().contains(control.maker) && m_tag->model().contains(control.model))
            control.widget->show();
    }
    return true;
}

// Reports a bad password itself, so callers just return when there is none.
std::optional<QByteArray> CGen2TagDialog::getPassword() const
{
    return m_ui->accessPasswordEdit->passwordOrReport(tr("The access password is not a valid!"));
}

// Takes the combo box index as a MEMORY_BANK value, as readBank() does, so the entries must stand
// in the order of that enum. The table is emptied because its bytes came from another bank.
void CGen2TagDialog::memBankChanged(int index)
{
    const bool editable = index == QkivGen2Tag::BANK_USER;
    m_ui->memoryTableView->setEditTriggers(editable ? QTableView::DoubleClicked | QTableView::EditKeyPressed |
                                                          QTableView::AnyKeyPressed
                                                    : QTableView::NoEditTriggers);
    m_ui->setMemButton->setVisible(editable);
    clearMemory();
}

void CGen2TagDialog::clearMemory()
{
    m_memoryModel->setMemory({});
    m_ui->memSizeEdit->setText("- Bytes");
    m_ui->setMemButton->setEnabled(false);
    m_ui->exportMemButton->setEnabled(false);
}

void CGen2TagDialog::saveMemory(const QString& bankName, const QByteArray& bytes)
{
    m_memBankName = bankName;
    m_memoryModel->setMemory(bytes);
    m_ui->memSizeEdit->setText(QString::number(bytes.size()) + " Bytes");
    m_ui->setMemButton->setEnabled(true);
    m_ui->exportMemButton->setEnabled(true);
}

void CGen2TagDialog::readMem()
{
    clearInfo();
    // Emptied before the password check, so an attempt that fails does not leave old bytes that
    // look like its result.
    clearMemory();
    const auto password = getPassword();
    if (!password)
        return;

    const auto progress = showProgress(tr("Reading data from tag..."));
    m_progress->increasePorgressBar();
    QByteArray data;
    if (const TMIResult result = readBank(*password, data); result != TMI_OK) {
        handleError(result, "Could not read from tag");
        return;
    }
    m_progress->increasePorgressBar();
    saveMemory(m_ui->memBankBox->currentText(), data);
    m_progress->increasePorgressBar();
    infoSetOK("-- Read " + QString::number(data.size()) + " Bytes - OK --");
}

// Collects a bank chunk by chunk until a reply falls short of 200 bytes: a bank of 260 bytes comes
// as 200 and 60. One of 400 comes as two full chunks, and if the third read then overruns the
// memory, that counts as the end and not as an error. The reserved bank is asked for as 8 bytes
// and so ends after one reply.
TMIResult CGen2TagDialog::readBank(const QByteArray& password, QByteArray& data)
{
    const auto bank = static_cast<QkivGen2Tag::MEMORY_BANK>(m_ui->memBankBox->currentIndex());
    const uchar count = bank == QkivGen2Tag::BANK_RESERVED ? ReservedBankSize : AsMuchAsPossible;

    // The user cannot close the dialog between two chunks, but the program can.
    for (int step = 2; m_tag; ++step) {
        // Addresses count words, not bytes, so the bytes read so far give the next one: with
        // two-byte words, 200 bytes lead to address 100.
        const int address = data.size() / QkivGen2Tag::WordSize;
        if (address > std::numeric_limits<ushort>::max())
            return TMI_OK;

        QByteArray chunk;
        const TMIResult result = m_tag->readFromTag(bank, address, password, count, chunk);
        // An overrun on the very first read is a real failure, since no data came before it.
        const bool endedWithLastChunk =
            result == TMI_MEMORY_OVERRUN && !data.isEmpty() && data.size() % FullChunkSize == 0;
        if (result != TMI_OK)
            return endedWithLastChunk ? TMI_OK : result;
        data += chunk;
        if (chunk.size() < FullChunkSize)
            return TMI_OK;

        m_progress->progressChanged(step, step + StepsAhead);
        // Lets the progress bar repaint while holding back clicks and keys, which could start a
        // second operation on the tag.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Reached only when the tag has gone during the loop.
    return TMI_ERROR;
}

// Writes the changed words one at a time and goes on after a failure, so the report covers each of
// them. Only words that succeeded are marked as written. The error code handled at the end is that
// of the last failure.
void CGen2TagDialog::setMem()
{
    const auto password = getPassword();
    if (!password)
        return;

    const auto progress = showProgress(tr("Writing data to tag..."));
    QStringList lines;
    TMIResult lastFailure = TMI_OK;
    for (const int address : m_memoryModel->changedWords()) {
        const QByteArray word = m_memoryModel->word(address);
        const TMIResult result = m_tag->writeToTag(QkivGen2Tag::BANK_USER, address, *password, word);
        if (result == TMI_OK)
            m_memoryModel->markWritten(address);
        else
            lastFailure = result;
        // Word address 3 with the bytes 12 34 gives "@ 0x0003: 12-34 OK".
        lines << QString::asprintf("@ 0x%04x: %s %s", address, word.toHex('-').constData(),
                                   result == TMI_OK ? "OK" : "Error");
        m_progress->progressChanged(lines.size(), lines.size() + StepsAhead);
    }

    const QString report = "Result: \n\n" + lines.join('\n');
    if (lastFailure != TMI_OK) {
        handleError(lastFailure, "Could not write to tag! \n" + report);
        return;
    }
    infoSetOK("-- Wrote data to tag memory - OK --");
    infoAppend(report);
}

void CGen2TagDialog::exportMem()
{
    Export::bytes(m_memoryModel->memory(), this, "Save Data to File",
                  "TagMemory_" + m_tag->tagId() + "_" + m_memBankName + "_Data_");
}

void CGen2TagDialog::read()
{
    m_explicitReadDialog->exec(m_tag);
}

void CGen2TagDialog::setEPC()
{
    // Events run while the nested dialog is open, and in them this one can be closed and its tag
    // deleted; hence the test below.
    m_setEPCDialog->exec(m_tag);
    // An attempt that failed half way has changed the id as well.
    if (m_tag)
        m_ui->tagIdEdit->setText(m_tag->tagId());
}

void CGen2TagDialog::lock()
{
    m_lockDialog->exec(m_tag);
}

void CGen2TagDialog::setPassword()
{
    if (m_setPasswordDialog->exec(m_tag) == Accepted)
        m_ui->accessPasswordEdit->reset();
}

void CGen2TagDialog::killTag()
{
    m_killDialog->exec(m_tag);
}

void CGen2TagDialog::storeText()
{
    m_storeTextDialog->exec(m_tag);
}

// Asks for its own password instead of using the access password field. On success the dialog
// closes itself, which deletes m_tag, so nothing after accept() may use the tag.
void CGen2TagDialog::nxpSetReadProtect()
{
    QByteArray password;
    if (m_passDialog->exec(tr("Enter access password:"), password) != Accepted)
        return;
    if (const TMIResult result = m_tag->nxp_setReadProtect(password); result != TMI_OK) {
        handleError(result, "Could not set ReadProtect");
        return;
    }
    infoSetOK("-- Set ReadProtect - OK --");
    PlainMessageBox::information(
        this, tr("Set ReadProtect"),
        tr("The tag was successfully set ReadProtect. To detect the tag and reset the ReadProtect, change the "
           "Inventory Mode to \"NXP Read-Proetected Inventory\" in the Reader Settings."));
    // The tag no longer answers to its id.
    accept();
}

void CGen2TagDialog::nxpConfigWord()
{
    for (CGen2NxpConfigWord* viewer : qAsConst(m_configWordViewers)) {
        // Tested on every pass, because the tag can go while a viewer is open. If several markers
        // fit, their viewers open one after another.
        if (m_tag && m_tag->model().contains(viewer->modelMarker()))
            viewer->exec(m_tag);
    }
}

// Like the three demos below, this does not test the chip: its button is shown only once
// getTagInfos() has matched the maker and the model.
void CGen2TagDialog::nxpG2iLDemo()
{
    m_g2iLDemoDialog->exec(m_tag);
}

void CGen2TagDialog::nxpI2CDemo()
{
    m_g2I2CDemoDialog->exec(m_tag);
}

void CGen2TagDialog::amsSL900ADemo()
{
    m_sl900aDialog->exec(m_tag);
}

void CGen2TagDialog::em4325Demo()
{
    m_em4325Dialog->exec(m_tag);
}
