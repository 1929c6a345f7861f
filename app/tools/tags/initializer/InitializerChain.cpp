/*
 * Takes one tag through the steps ticked in the form: find it, write and verify an EPC, set the
 * EAS bit, set passwords, lock memory. run() calls the steps in turn and collects their entries
 * until an error or a stop request. The steps share m_tag, which the search fills, and m_state,
 * the label of the step in progress. Reads reach cyclicInventory(), which tells the waiting
 * waitForTag() through m_wantedId.
 */
#include "InitializerChain.h"

#include "ConfigDialog.h"
#include "InitializerForm.h"
#include "QkivBytes.h"
#include "QkivReaderInterface.h"
#include "QkivSleeper.h"
#include "RunControl.h"

#include <QDeadlineTimer>

using namespace QkivGlobal;

namespace {

constexpr int SearchMs = 10000;
constexpr ushort EpcWordAddress = 2;
constexpr int WaitStepMs = 10;
constexpr ushort EasBit = 0x0001;
constexpr char OkLine[] = "  -> OK";
constexpr int EpcWriteAttempts = 3;

/// A failure after which the tag may answer another attempt.
bool isWorthRetrying(TMIResult result)
{
    return result == TMI_ERROR || result == TMI_NO_RESPONSE || result == TMI_TAG_NOT_IN_RANGE ||
           result == TMI_INSUFFICIENT_POWER;
}

/// Counts the bytes up as one big-endian number, which wraps.
QByteArray incremented(QByteArray bytes)
{
    // Starts at the last byte and carries on only while a byte wraps to 0: 01FF becomes 0200, FFFF
    // becomes 0000.
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        *byte = char(uchar(*byte) + 1);
        if (*byte != 0)
            break;
    }
    return bytes;
}

QString wordText(ushort word)
{
    return QString("%1").arg(word, 4, 16, QChar('0'));
}

} // namespace

InitializerChain::InitializerChain(InitializerForm& form, ConfigDialog& status, const RunControl& runControl,
                                   QkivReaderInterface* reader, QkivGen2ManipulatorInterface* manipulator,
                                   QSet<QByteArray>& written)
    : m_form(form)
    , m_status(status)
    , m_runControl(runControl)
    , m_manipulator(manipulator)
    , m_written(written)
{
    connect(reader, &QkivReaderInterface::exclusive_cyclicInventory, this, &InitializerChain::cyclicInventory);
}

QVector<InitializerChain::Entry> InitializerChain::run()
{
    struct Step
    {
        bool enabled;
        std::function<Entry()> run;
    };
    // The check boxes are read here, once, so a click during the run no longer adds or removes a
    // step. Locks come last, as the writes before them go without a password and may fail on
    // locked memory.
    std::vector<Step> steps{
        {true, [this] { return searchForInputTag(); }},
        {m_form.newEpcGroupBox->isChecked(), [this] { return setNewEpc(); }},
        {m_form.nxpG2iLsetEasCheckBox->isChecked(), [this] { return nxpG2iLsetEAS(); }},
        {m_form.passwordSetAccessCheckBox->isChecked(),
         [this] {
             return setPassword("Access Password", m_form.passwordAccessLineEdit, m_form.passwordAccessStatusLabel,
                                &QkivGen2Tag::setAccessPassword);
         }},
        {m_form.passwordSetKillCheckBox->isChecked(),
         [this] {
             return setPassword("Kill Password", m_form.passwordKillLineEdit, m_form.passwordKillStatusLabel,
                                &QkivGen2Tag::setKillPassword);
         }},
    };
    const auto locks = m_form.lockRows();
    // The row number is taken as the memory space, so lockRows() must keep the order of that enum.
    for (size_t space = 0; space < locks.size(); ++space)
        steps.push_back(
            {locks[space].enabled->isChecked(), [this, space] { return lock(QkivGen2Tag::LOCK_MEMORY_SPACE(space)); }});

    QVector<Entry> entries;
    for (const Step& step : steps) {
        // A step that is off adds an empty entry, so entry n belongs to step n; a chain that ends
        // early returns fewer entries.
        entries.append(step.enabled ? step.run() : Entry());
        if (entries.last().result == InitializerLog::ERROR)
            break;
        // Lets a click on the stop button through before the next step. A search that returned
        // STOP also ends the chain here, before a step uses the empty m_tag.
        QCoreApplication::processEvents();
        if (!m_runControl.keepRunning())
            break;
    }
    return entries;
}

InitializerChain::Entry InitializerChain::searchForInputTag()
{
    const QString wanted =
        m_form.inputTagUseCertainRadioButton->isChecked() ? m_form.inputTagLineEdit->text().toUpper() : QString();
    beginStep(m_form.inputTagStatusLabel, "Search", " Searching for tag " + wanted);
    if (const Result found = waitForTag(stringToBytes(wanted)); found != InitializerLog::SUCCESS)
        return {{}, found};
    m_tag.emplace(m_foundId, m_manipulator);
    return {m_foundId, succeed()};
}

InitializerChain::Entry InitializerChain::setNewEpc()
{
    const QString epc = m_form.newEpcLineEdit->text().toUpper();
    const QByteArray newId = stringToBytes(epc);
    const QByteArray oldId = m_tag->tagIdBytes();
    beginStep(m_form.newEpcStatusLabel, "Write", " Setting new epc " + epc);
    // An EPC of no whole words was never sent.
    const bool sent = !newId.isEmpty() && newId.size() % QkivGen2Tag::WordSize == 0;
    TMIResult written = TMI_ERROR;
    // Stays No if nothing was sent; the failure then neither marks the id as written nor counts
    // up.
    Holding holding = Holding::No;
    // A write is sent again only to a tag that still holds its old EPC: another tag with that EPC
    // would take a write whose first one took but lost its reply.
    for (int attempt = 0; attempt < EpcWriteAttempts; ++attempt) {
        written = m_tag->setTagId(epc, QkivGen2Tag::noPassword(), QkivGen2Tag::WriteAttempts::Once);
        if (written == TMI_OK || !sent)
            break;
        holding = holdingOf(oldId, newId);
        // Yes ends the loop as a success without a reply, Perhaps as a failure that uses up the
        // EPC. Only No goes round again, for at most three writes.
        if (holding != Holding::No || !isWorthRetrying(written) || !m_runControl.keepRunning())
            break;
    }
    if (written != TMI_OK) {
        if (holding != Holding::Yes) {
            const Result failed = conclude(written, "Could not write new EPC " + epc);
            // The id may be on a tag: m_written keeps an open search from picking that tag, and
            // counting up, if ticked, keeps the next one from getting the same EPC.
            if (holding == Holding::Perhaps) {
                m_status.infoAppend("  -> The tag may hold it all the same");
                m_written.insert(newId);
                countUp(epc);
            }
            return {epc, failed};
        }
        m_status.infoAppend("  -> No reply, but the tag holds it");
        // Later steps must address the tag by the EPC it now has.
        m_tag.emplace(epc, m_manipulator);
    } else {
        m_status.infoAppend(OkLine);
    }
    // From here on the tag holds the EPC, however its verification ends.
    m_written.insert(newId);

    beginStep(m_form.newEpcStatusLabel, "Verify", " Verifying new EPC " + epc);
    const Result found = waitForTag(newId);
    // With the increment on, this OK closes the verify line and the one from succeed() closes the
    // increment line; otherwise succeed() alone writes it.
    if (found == InitializerLog::SUCCESS && m_form.newEpcIncrementCheckBox->isChecked())
        m_status.infoAppend(OkLine);
    countUp(epc);
    return {epc, found == InitializerLog::SUCCESS ? succeed() : found};
}

// Looks for the new id first, then the old one. If neither can be read back, for example because
// the tag has left the field, the answer is Perhaps.
InitializerChain::Holding InitializerChain::holdingOf(const QByteArray& oldId, const QByteArray& newId)
{
    const auto epcOf = [this](const QByteArray& id) {
        QByteArray epc;
        const TMIResult read =
            QkivGen2Tag(bytesToString(id), m_manipulator)
                .readFromTag(QkivGen2Tag::BANK_EPC, EpcWordAddress, QkivGen2Tag::noPassword(), uchar(id.size()), epc);
        return read == TMI_OK ? std::optional<QByteArray>(epc.left(id.size())) : std::nullopt;
    };
    if (epcOf(newId) == newId)
        return Holding::Yes;
    if (epcOf(oldId) == oldId)
        return Holding::No;
    return Holding::Perhaps;
}

// Leaves the next EPC in the form for the next chain: one ending in 00FF is followed by one ending
// in 0100.
void InitializerChain::countUp(const QString& epc)
{
    if (!m_form.newEpcIncrementCheckBox->isChecked())
        return;
    m_status.infoAppend(" Incrementing new EPC " + epc);
    m_form.newEpcLineEdit->setText(bytesToString(incremented(stringToBytes(epc))));
}

InitializerChain::Entry InitializerChain::nxpG2iLsetEAS()
{
    const int wanted = m_form.nxpG2iLsetEasValueSpinBox->value();
    const QString value = QString::number(wanted);
    beginStep(m_form.nxpG2iLsetEasStatusLabel, "Write", " Changing EAS Bit to " + value);

    ushort word = 0;
    if (const TMIResult read = m_tag->nxp_readConfigWord(QkivGen2Tag::noPassword(), word); read != TMI_OK)
        return {value, conclude(read, "Could not read config word")};
    m_status.infoAppend(" Read config word: " + wordText(word));
    // With 1 wanted, a word of 0003 gives 1 and nothing is written; 0002 gives 0 and goes on.
    if ((word & EasBit) == wanted) {
        m_status.infoAppend(" EAS bit already at desired value..");
        return {value, succeed()};
    }

    // Written for 0 as well as for 1: a 1 sent to this config word toggles the bit, and the code
    // gets here only when the bit has to change.
    const TMIResult written = m_tag->nxp_writeConfigWord(QkivGen2Tag::noPassword(), EasBit);
    if (written == TMI_OK)
        m_status.infoAppend(" Changed config word: " + wordText(EasBit));
    return {value, conclude(written, "Could not change config word")};
}

InitializerChain::Entry InitializerChain::setPassword(const QString& name, const TagPasswordEdit* field, QLabel* state,
                                                      PasswordSetter set)
{
    const QByteArray password = field->password().value();
    // The info lines show Concealed, while the returned entry carries the password itself.
    const QString shown = name + " " + TagPasswordEdit::Concealed;
    beginStep(state, "Write", " Setting " + shown);
    const TMIResult written = std::invoke(set, *m_tag, QkivGen2Tag::noPassword(), password);
    return {bytesToString(password), conclude(written, "Could not write " + shown)};
}

InitializerChain::Entry InitializerChain::lock(QkivGen2Tag::LOCK_MEMORY_SPACE space)
{
    const InitializerForm::LockRow row = m_form.lockRows()[space];
    beginStep(row.state, "Write", " Locking " + row.area + " " + TagPasswordEdit::Concealed);
    // The position in the combo box is taken as the lock mode, so its entries must follow the
    // enum.
    const TMIResult locked = m_tag->lockTag(QkivGen2Tag::LOCK_MODE(row.mode->currentIndex()), space,
                                            m_form.passwordAccessLineEdit->password().value());
    return {row.mode->currentText(), conclude(locked, "Could not lock " + row.area)};
}

void InitializerChain::cyclicInventory(const TagReadEvent& read)
{
    // Nobody waits while m_wantedId is unset. Set but empty, it takes the first tag not in
    // m_written; otherwise it takes exactly its own id.
    if (!m_wantedId)
        return;
    const bool wanted = m_wantedId->isEmpty() ? !m_written.contains(read.tagIdBytes) : *m_wantedId == read.tagIdBytes;
    if (wanted) {
        m_foundId = read.tagId;
        // Tells waitForTag() that the tag is there and makes later reads pass unheeded.
        m_wantedId.reset();
    }
}

InitializerChain::Result InitializerChain::waitForTag(const QByteArray& id)
{
    m_wantedId = id;
    const QDeadlineTimer deadline(SearchMs);
    while (m_wantedId && m_runControl.keepRunning() && !deadline.hasExpired())
        QkivSleeper::MSleepAlive(WaitStepMs);

    // Tested before success, so a stop wins over a tag found at the same moment, and the label
    // keeps its step text.
    if (!m_runControl.keepRunning())
        return InitializerLog::STOP;
    if (!m_wantedId)
        return InitializerLog::SUCCESS;
    m_status.infoAppend("  -> Timeout");
    InitializerForm::setLabel(m_state, "Error", Qt::red);
    return InitializerLog::ERROR;
}

void InitializerChain::beginStep(QLabel* state, const QString& stateText, const QString& line)
{
    // succeed(), conclude() and waitForTag() set this label later, so each step must begin here.
    m_state = state;
    m_status.infoAppend(line);
    InitializerForm::setLabel(state, stateText, Qt::yellow);
}

InitializerChain::Result InitializerChain::succeed()
{
    m_status.infoAppend(OkLine);
    InitializerForm::setLabel(m_state, "Ok", Qt::green);
    return InitializerLog::SUCCESS;
}

InitializerChain::Result InitializerChain::conclude(TMIResult result, const QString& failureText)
{
    if (result == TMI_OK)
        return succeed();
    m_status.handleError(result, failureText);
    InitializerForm::setLabel(m_state, "Error", Qt::red);
    return InitializerLog::ERROR;
}
