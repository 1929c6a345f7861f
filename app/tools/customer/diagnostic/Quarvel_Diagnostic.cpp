/*
 * Searches for a tag with the chosen chip, reads its memory banks, saves them to a file and can
 * start a program on that file. cyclicInventory handles the search; once a tag is accepted, the
 * steps in m_steps run one after another, each started by a timer so that the event loop runs in
 * between. A failed memory read restarts the search with empty data, while a failed save or
 * program start ends the run. m_tag and m_readOut carry the tag and its data from step to step.
 */
#include "Quarvel_Diagnostic.h"

#include "Cache.h"
#include "LabelColours.h"
#include "PlainMessageBox.h"
#include "QkivKivVornReader.h"
#include "QkivParameters.h"
#include "ui_Quarvel_Diagnostic.h"

#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

using namespace QkivGlobal;

namespace {

constexpr char TagTypeKey[] = "Tool - QuarvelDiagnostic - TagType";
constexpr char OutDirKey[] = "Tool - QuarvelDiagnostic - OutDir";
constexpr char OutFileKey[] = "Tool - QuarvelDiagnostic - OutFile";
constexpr char TimeoutKey[] = "Tool - QuarvelDiagnostic - Timeout";
constexpr char StartPostProcessKey[] = "Tool - QuarvelDiagnostic - StartPostProcess";
constexpr char PostProcessKey[] = "Tool - QuarvelDiagnostic - PostProcess";
constexpr int DefaultTimeoutSeconds = 60;

constexpr ushort ModelWord = 1; // of the TID
constexpr uchar EpcSize = 24;
constexpr uchar EpcTailSize = 4;
// As a count, this leaves the amount to the reader, so the caller has to judge from the answer
// whether it is complete.
constexpr uchar AsMuchAsFits = 0;
// In bytes. An answer of at least this size means that more memory may follow.
constexpr int FullChunkSize = 200;
// Word addresses are ushort, so memory beyond 65535 words could not be addressed without wrapping
// round.
constexpr int MaximumUserMemorySize = std::numeric_limits<ushort>::max() * QkivGen2Tag::WordSize;
// In percent, for QColor::lighter. Yellow, already at full brightness, loses saturation instead
// and turns pale; white stays white.
constexpr int LabelLightness = 150;

struct Chip
{
    const char* type;
    quint16 modelWord;
};

constexpr Chip Chips[] = {{"SL3S4011", 0x680D}, {"SL3S4021", 0x688D}, {"SL3S4021-Test", 0x698C}};
constexpr char AnyChip[] = "SL3S40x";
constexpr char AnyChipRecordedAs[] = "SL3S4021";

/// Empty when the chip is not of the chosen type.
QString recordedChipType(const QString& chosenType, quint16 modelWord)
{
    // With "SL3S40x" chosen, each model word in the table is accepted and recorded as SL3S4021,
    // even 0x680D. With "SL3S4021" chosen, 0x680D gives an empty result.
    for (const Chip& chip : Chips) {
        if (chip.modelWord == modelWord && chosenType == AnyChip)
            return AnyChipRecordedAs;
        if (chip.modelWord == modelWord && chosenType == chip.type)
            return chip.type;
    }
    return {};
}

void setLabel(QLabel* label, const QColor& colour)
{
    LabelColours::setColour(label, QPalette::Window, colour.lighter(LabelLightness));
    label->repaint(); // the next read blocks
}

} // namespace

Quarvel_Diagnostic::Quarvel_Diagnostic(ModelData* modelData, QWidget* parent)
    : CustomerTool("Quarvel Diagnostic", "Quarvel_Diagnostic", ":/icons/quarvel", modelData, parent)
    , m_ui(std::make_unique<Ui_Quarvel_DiagnosticClass>())
{
    setUpCustomerForm(*m_ui);
    // The order matters: saving needs the data of the three reads and switches the field off, and
    // the post process needs the path that saving has set. The labels exist only after the form
    // has been set up.
    m_steps = {
        {m_ui->readEpcLabel, &Quarvel_Diagnostic::readEpc},
        {m_ui->readTidLabel, &Quarvel_Diagnostic::readTid},
        {m_ui->readUmLabel, &Quarvel_Diagnostic::readUserMemory},
        {m_ui->saveToFileLabel, &Quarvel_Diagnostic::saveToFile},
        {m_ui->startPostProcessLabel, &Quarvel_Diagnostic::startPostProcess},
    };
    m_stepTimer.setSingleShot(true);

    connect(&m_stepTimer, &QTimer::timeout, this, &Quarvel_Diagnostic::runStep);
    connect(m_ui->outDirToolButton, &QAbstractButton::clicked, this, &Quarvel_Diagnostic::selectOutDir);
    connect(m_ui->outFileHelpToolButton, &QAbstractButton::clicked, this, &Quarvel_Diagnostic::helpOutFile);
    connect(m_ui->postProcessToolButton, &QAbstractButton::clicked, this, &Quarvel_Diagnostic::selectPostProcess);
}

Quarvel_Diagnostic::~Quarvel_Diagnostic() = default;

void Quarvel_Diagnostic::prepareDialog()
{
    resetGui();
    loadValuesFromCache();
}

void Quarvel_Diagnostic::startWork()
{
    const QFileInfo program(m_ui->postProcessLineEdit->text());
    // Checked before anything is stored or started, so a refused start leaves reader and cache
    // untouched.
    if (m_ui->startPostProcessCheckBox->isChecked() && !(program.isFile() && program.isExecutable())) {
        refuse(tr("Please select a valid post process executable."));
        return;
    }
    saveValuesToCache();
    beginRun(m_ui->timeoutSpinBox->value());
    // Must precede resetSearch, which starts the inventory with these settings.
    prepareReader();
    resetSearch();
}

void Quarvel_Diagnostic::stopWork()
{
    // A step that is already announced must not run after the stop.
    m_stepTimer.stop();
    m_searching = false;
    endRun();
    // Dropped last, when endRun has stopped the inventory.
    m_settingsBeforeRun.reset();
}

void Quarvel_Diagnostic::prepareReader()
{
    auto* passive = reader<QkivKivVornReader>();
    m_settingsBeforeRun.emplace(passive);
    // Each setting changed below is saved here first, with the setter that belongs to it. A
    // further change needs its own line before the setters.
    m_settingsBeforeRun->save(&QkivKivVornReader::sendPC, &QkivKivVornReader::setSendPC);
    m_settingsBeforeRun->save(&QkivKivVornReader::sendHandle, &QkivKivVornReader::setSendHandle);
    m_settingsBeforeRun->save(&QkivKivVornReader::tagIdHandler, &QkivKivVornReader::setTagIdHandler);
    passive->setSendPC(true);
    // cyclicInventory turns down reads that come without a handle.
    passive->setSendHandle(true);
    passive->setTagIdHandler(Kiv::TagIdHandler::SendAndStop);
    passive->setAntennaPower(true);
}

void Quarvel_Diagnostic::resetGui()
{
    setLabel(m_ui->findTagLabel, Qt::white);
    for (const Step& step : m_steps)
        setLabel(step.label, Qt::white);
}

// Starts a run and also follows a failed memory read. Emptying m_readOut keeps data of two tags
// from mixing, and emptying the blacklist gives rejected tags another chance.
void Quarvel_Diagnostic::resetSearch()
{
    resetGui();
    // After resetGui, which turns this label white as well.
    setLabel(m_ui->findTagLabel, Qt::yellow);
    m_searching = true;
    m_blacklist.clear();
    m_readOut = {};
    reader()->startCyclicInventory(0);
}

void Quarvel_Diagnostic::cyclicInventory(const TagReadEvent& tag)
{
    if (!m_searching)
        return;
    // hasChosenChip stands last because it reads from the tag, which the two cheaper checks can
    // spare.
    if (m_blacklist.contains(tag.tagIdBytes) || !tag.hasHandle || !hasChosenChip(tag)) {
        reader()->startCyclicInventory(0); // the reader stops after each read
        return;
    }
    infoAppend("   --> " + m_readOut.chipType);
    infoAppend("   --> Found Tag");
    // From here on further reads are ignored, so m_tag stays the accepted tag while the steps run.
    m_searching = false;
    setLabel(m_ui->findTagLabel, Qt::green);
    announceStep(0);
}

bool Quarvel_Diagnostic::hasChosenChip(const TagReadEvent& tag)
{
    // Set before the tag is accepted, because read() addresses the tag in m_tag.
    m_tag = tag;
    infoAppend(tag.tagId);
    QByteArray model;
    const TMIResult result = read(QkivGen2Tag::BANK_TID, ModelWord, QkivGen2Tag::WordSize, model);
    // A locked or missing word will not change on the next try, so the tag is passed over for the
    // rest of this search. Other errors may come from a weak contact and leave it eligible.
    if (result == TMI_MEMORY_LOCKED)
        blacklist(tag, "   --> LOCKED -> BL");
    if (result == TMI_MEMORY_OVERRUN)
        blacklist(tag, "   --> OVERRUN -> BL");
    if (result != TMI_OK)
        return false;

    infoAppend("   --> TID = " + model.toHex());
    // The conversion does not check the length; read() has already turned an incomplete word into
    // an error. The bytes 68 0D become 0x680D.
    m_readOut.chipType =
        recordedChipType(m_ui->tagTypeComboBox->currentText(), qFromBigEndian<quint16>(model.constData()));
    if (m_readOut.chipType.isEmpty())
        blacklist(tag, "   --> WRONG TID-> BL");
    return !m_readOut.chipType.isEmpty();
}

void Quarvel_Diagnostic::blacklist(const TagReadEvent& tag, const QString& line)
{
    infoAppend(line);
    m_blacklist.insert(tag.tagIdBytes);
}

void Quarvel_Diagnostic::announceStep(size_t index)
{
    m_nextStep = index;
    setLabel(m_steps.at(index).label, Qt::yellow);
    // A timeout or a stop by the user can be handled before the step begins.
    m_stepTimer.start(0);
}

void Quarvel_Diagnostic::runStep()
{
    const Step& step = m_steps.at(m_nextStep);
    switch ((this->*step.run)()) {
    case Outcome::Done:
        setLabel(step.label, Qt::green);
        // With five steps, index 4 is the last: 4 + 1 is not below 5, so the run succeeds.
        if (m_nextStep + 1 < m_steps.size())
            announceStep(m_nextStep + 1);
        else
            succeed(0);
        break;
    case Outcome::SearchAgain:
        // The time limit keeps running, so it also bounds the repeated attempts.
        resetSearch();
        break;
    case Outcome::Failed:
        setLabel(step.label, Qt::red);
        runControl().requestStop();
        break;
    }
}

Quarvel_Diagnostic::Outcome Quarvel_Diagnostic::readEpc()
{
    // Two separate reads, since the tail lies at its own word address. Either failing discards
    // both.
    if (read(QkivGen2Tag::BANK_EPC, 0, EpcSize, m_readOut.epc) != TMI_OK)
        return Outcome::SearchAgain;
    infoAppend("   --> EPC = " + m_readOut.epc.toHex());
    if (read(QkivGen2Tag::BANK_EPC, TagReadOut::EpcTailWord, EpcTailSize, m_readOut.epcTail) != TMI_OK)
        return Outcome::SearchAgain;
    infoAppend("   --> EPC = " + m_readOut.epcTail.toHex());
    return Outcome::Done;
}

Quarvel_Diagnostic::Outcome Quarvel_Diagnostic::readTid()
{
    // The word that named the chip has been read, so a TID that ends before it was cut short.
    constexpr int LeastSize = (ModelWord + 1) * QkivGen2Tag::WordSize;
    // read() cannot notice a short answer when no count was given, so the size is checked here.
    if (read(QkivGen2Tag::BANK_TID, 0, AsMuchAsFits, m_readOut.tid) != TMI_OK || m_readOut.tid.size() < LeastSize)
        return Outcome::SearchAgain;
    infoAppend("   --> TID = " + m_readOut.tid.toHex());
    return Outcome::Done;
}

Quarvel_Diagnostic::Outcome Quarvel_Diagnostic::readUserMemory()
{
    QByteArray& memory = m_readOut.userMemory;
    QByteArray chunk;
    do {
        // The sizes checked in read() and at the end of the loop must come from this answer alone.
        chunk.clear();
        // The bytes collected so far give the next word address, so nothing has to be counted
        // separately.
        const TMIResult result =
            read(QkivGen2Tag::BANK_USER, memory.size() / QkivGen2Tag::WordSize, AsMuchAsFits, chunk);
        // Memory that ends exactly on a chunk boundary shows its end only by an overrun: after 200
        // + 200 bytes the third read fails and the 400 bytes are complete. Answers of 200, 200 and
        // 112 bytes end the loop by the short one instead. An overrun on the very first read is a
        // failure.
        if (result == TMI_MEMORY_OVERRUN && !memory.isEmpty() && memory.size() % FullChunkSize == 0)
            break;
        memory += chunk;
        if (result != TMI_OK || memory.size() > MaximumUserMemorySize)
            return Outcome::SearchAgain;
    } while (chunk.size() >= FullChunkSize);
    infoAppend("   --> UM = " + memory.toHex());
    return Outcome::Done;
}

Quarvel_Diagnostic::Outcome Quarvel_Diagnostic::saveToFile()
{
    // The tag is not needed any more once its data is in m_readOut.
    reader()->setAntennaPower(false);
    // Taken once, so that the file name and the saved data carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    m_filePath = getSaveFileName(now, m_tag.tagIdBytes.toHex());
    infoAppend("   --> Out File = " + m_filePath);
    if (m_readOut.save(m_filePath, now))
        return Outcome::Done;
    infoAppendError("   --> Could not write the file");
    return Outcome::Failed;
}

Quarvel_Diagnostic::Outcome Quarvel_Diagnostic::startPostProcess()
{
    // A step that is switched off counts as done, so the run can still succeed.
    if (!m_ui->startPostProcessCheckBox->isChecked())
        return Outcome::Done;
    const QString program = m_ui->postProcessLineEdit->text();
    infoAppend("   --> PostProcess = " + program + " " + m_filePath);
    // The program runs on independently; only a failure to start it is noticed, not its result.
    // The path is passed as an argument of its own, so spaces in it need no quotes.
    if (QProcess::startDetached(program, {m_filePath}))
        return Outcome::Done;
    infoAppendError("   --> Could not start the post process");
    return Outcome::Failed;
}

TMIResult Quarvel_Diagnostic::read(QkivGen2Tag::MEMORY_BANK bank, ushort wordAddress, uchar count, QByteArray& data)
{
    const TMIResult result = reader<QkivKivVornReader>()->readFromTag(m_tag.tagId, bank, wordAddress,
                                                                      QkivGen2Tag::noPassword(), count, data);
    // 20 bytes for a count of 24 are cut short. With a count of 0 the first test cannot be true,
    // and only an incomplete word is noticed. Errors of the reader pass unchanged, because
    // hasChosenChip and readUserMemory tell them apart.
    const bool isCutShort = data.size() < count || data.size() % QkivGen2Tag::WordSize != 0;
    return result == TMI_OK && isCutShort ? TMI_ERROR : result;
}

QString Quarvel_Diagnostic::getSaveFileName(const QDateTime& time, const QString& tagId) const
{
    QString name = m_ui->outFileNameLineEdit->text();
    // The name <TagId> for a tag e200 gives e200.ini. A name without place holders is the same for
    // each tag.
    name.replace("<TagId>", tagId).replace("<Date>", time.toString("yyyyMMdd_hhmmss"));
    return m_ui->outDirLineEdit->text() + QDir::separator() + name + ".ini";
}

void Quarvel_Diagnostic::selectOutDir()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Output Directory"), m_ui->outDirLineEdit->text());
    if (!folder.isEmpty())
        m_ui->outDirLineEdit->setText(folder);
}

void Quarvel_Diagnostic::selectPostProcess()
{
    const QString current = m_ui->postProcessLineEdit->text();
    // Starts in the folder of the current program, or at the root when none is entered.
    const QString folder = current.isEmpty() ? QDir::rootPath() : QFileInfo(current).absolutePath();
    const QString program =
        QFileDialog::getOpenFileName(this, tr("Post Process"), folder, tr("Applications (*.exe *.bat);;All Files (*)"));
    if (!program.isEmpty())
        m_ui->postProcessLineEdit->setText(program);
}

void Quarvel_Diagnostic::helpOutFile()
{
    PlainMessageBox::information(this, tr("Output File Name"),
                                 tr("You can build up the file name with some place holders: \n"
                                    "  <TagId> = tag id of the processed tag\n"
                                    "  <Date> = date and time of the process\n"
                                    "E.g. A vaild filename: <Date>_<TagId>\n"
                                    "Note: The place holders are case sensitive."));
}

// The defaults apply until the first accepted start has stored values.
void Quarvel_Diagnostic::loadValuesFromCache()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    m_ui->tagTypeComboBox->setCurrentIndex(Cache::d.value(TagTypeKey, 0).toInt());
    m_ui->outDirLineEdit->setText(Cache::d.value(OutDirKey, documents).toString());
    m_ui->outFileNameLineEdit->setText(Cache::d.value(OutFileKey, "<Date>_<TagId>").toString());
    m_ui->timeoutSpinBox->setValue(Cache::d.value(TimeoutKey, DefaultTimeoutSeconds).toInt());
    m_ui->startPostProcessCheckBox->setChecked(Cache::d.value(StartPostProcessKey, false).toBool());
    m_ui->postProcessLineEdit->setText(Cache::d.value(PostProcessKey).toString());
}

// The keys and value types must match those in loadValuesFromCache.
void Quarvel_Diagnostic::saveValuesToCache() const
{
    Cache::d.setValue(TagTypeKey, m_ui->tagTypeComboBox->currentIndex());
    Cache::d.setValue(OutDirKey, m_ui->outDirLineEdit->text());
    Cache::d.setValue(OutFileKey, m_ui->outFileNameLineEdit->text());
    Cache::d.setValue(TimeoutKey, m_ui->timeoutSpinBox->value());
    Cache::d.setValue(StartPostProcessKey, m_ui->startPostProcessCheckBox->isChecked());
    Cache::d.setValue(PostProcessKey, m_ui->postProcessLineEdit->text());
}
