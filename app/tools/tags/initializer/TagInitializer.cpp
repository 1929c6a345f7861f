/*
 * Treats tags one after another in cycles started by a single-shot timer: startWork arms it, and
 * work handles one tag, then arms it again or ends the run. The chain processes events while it
 * waits, so stopWork can run in the middle of a cycle. m_inCycle settles who finishes: outside a
 * cycle stopWork calls endRun itself, inside one it only stops the inventory, and work calls
 * endRun once the chain has returned.
 */
#include "TagInitializer.h"

#include "Export.h"
#include "InitializerChain.h"
#include "InitializerForm.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "QkivFileExport.h"
#include "QkivKivVornReader.h"
#include "SoundManager.h"

#include <QElapsedTimer>

namespace {

constexpr int ProgressStepMs = 25;
constexpr uchar DynamicEpcSize = 0;

} // namespace

TagInitializer::TagInitializer(ModelData* modelData, QWidget* parent)
    : PowerTool({"Tag Initializer", "TagInitializer", QkivGlobal::getButtonIconResourcePath("print"),
                 tr("To initialize tags, select the reader with which you want to work.")},
                modelData, parent)
    , m_ui(std::make_unique<InitializerForm>())
{
    setUpForm(*m_ui);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_ui->tableView->setModel(m_log.model());
    m_cycleTimer.setSingleShot(true);
    m_cycleTimer.callOnTimeout(this, &TagInitializer::work);
    m_progressTimer.callOnTimeout(this, &TagInitializer::increaseProgress);
    connect(m_ui->enableLogCheckBox, &QCheckBox::toggled, this, &TagInitializer::enableLogging);
}

TagInitializer::~TagInitializer() = default;

bool TagInitializer::checkChoice(QkivReaderInterface& reader, const QStringList&)
{
    return checkPassiveGen2(reader);
}

void TagInitializer::takeChoice(QkivReaderInterface& chosen, const QStringList& tags)
{
    // Keeps the reads that trail a cycle out of the tree.
    readerRun().connectReader(&QkivReaderInterface::exclusive_cyclicInventory, this, [] {});
    PowerTool::takeChoice(chosen, tags);
    // Saved first, or the value kept would be the one set below. The size has to be dynamic
    // because a tag's new EPC may differ in length from its old one.
    savedSettings().save(&QkivKivVornReader::epcSize, &QkivKivVornReader::setEpcSize);
    reader<QkivKivVornReader>()->setEpcSize(DynamicEpcSize);
}

void TagInitializer::prepareDialog()
{
    m_ui->init();
}

void TagInitializer::startWork()
{
    // The checks come before begin(), so that a refused start leaves no run to end.
    if (const QString problem = m_ui->inputError(); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    if (!applyAttenuation())
        return;
    runControl().begin();
    lockSettings(true);
    // A tag written in an earlier run may be taken again.
    m_writtenEpcs.clear();
    m_progressTimer.start(ProgressStepMs);
    m_cycleTimer.start(0);
}

// The settings are free and the log is written at once; a cycle in progress ends at its next test.
void TagInitializer::stopWork()
{
    // Covers a Stop during the pause between two tags, when the next cycle is already scheduled.
    m_cycleTimer.stop();
    lockSettings(false);
    if (!m_log.flush())
        reportUnwrittenLog();
    if (!m_inCycle)
        endRun();
    else if (reader()) // now, since the tool may have another reader by the time the cycle notices
        reader()->stopCyclicInventory();
}

void TagInitializer::work()
{
    // Stays set during the question to the user too, since a Stop can arrive while that box is
    // open.
    m_inCycle = true;
    const bool succeeded = processTag();
    if (runControl().keepRunning())
        showVerdict(succeeded);
    const bool pauses = m_ui->pauseBetweenTagsButton->isChecked();
    // The question comes last in the condition, so the user is asked only if the run would go on
    // and no pause is set.
    const bool goesOn = runControl().keepRunning() && (succeeded || !m_ui->stopOnErrorCheckBox->isChecked()) &&
                        (pauses || userProceeds());
    // Must be cleared before requestStop below: stopWork would otherwise take the cycle for
    // unfinished and leave endRun to this method, which does not call it on that path.
    m_inCycle = false;

    if (goesOn)
        m_cycleTimer.start(pauses ? m_ui->pauseSpinBox->value() : 0);
    else if (runControl().keepRunning()) // an error or the user's No ends the run as Stop does
        runControl().requestStop();
    else
        endRun();
}

bool TagInitializer::processTag()
{
    QElapsedTimer clock;
    clock.start();
    resetProgress(0);
    InitializerForm::setLabel(m_ui->overallStatusLabel, "Working", Qt::yellow);
    m_ui->resetStateLabels();
    clearInfo();
    infoAppend("Starting");

    // The reads that trailed the last cycle are of tags that it may have changed since.
    reader()->deliverArrived();
    reader()->startCyclicInventory(0);
    const auto entries = InitializerChain(*m_ui, *this, runControl(), reader(), gen2Of(reader()), m_writtenEpcs).run();
    // After a stop, stopWork has already stopped the inventory, and the tool may have no reader or
    // another one by now.
    if (runControl().keepRunning())
        reader()->stopCyclicInventory();

    if (m_ui->enableLogCheckBox->isChecked()) {
        if (!m_log.append(clock.elapsed(), entries))
            reportUnwrittenLog();
        m_ui->tableView->resizeColumnsToContents();
        m_ui->tableView->resizeRowsToContents();
        m_ui->tableView->scrollToBottom();
    }
    // The chain ends at its first failure, so only the last entry can be an ERROR. A stopped chain
    // counts as a success here, and work then withholds the verdict.
    return entries.last().result != InitializerLog::ERROR;
}

void TagInitializer::showVerdict(bool succeeded)
{
    if (!succeeded) {
        InitializerForm::setLabel(m_ui->overallStatusLabel, "Error", Qt::red);
        showNOK();
        return;
    }
    InitializerForm::setLabel(m_ui->overallStatusLabel, "Success", Qt::green);
    showOK();
    if (m_ui->soundBox->isChecked())
        SoundManager::d->playSound(m_ui->soundComboBox->currentIndex());
}

bool TagInitializer::userProceeds()
{
    const auto answer = PlainMessageBox::question(this, "Proceed", "Ready to proceed?",
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // A Stop that came while the box was open outweighs a Yes.
    return answer == QMessageBox::Yes && runControl().keepRunning();
}

void TagInitializer::endRun()
{
    m_progressTimer.stop();
    resetProgress(m_ui->progressBar->maximum());
    runControl().end();
}

void TagInitializer::lockSettings(bool locked)
{
    for (QWidget* settings :
         std::initializer_list<QWidget*>{m_ui->attenuationBox, m_ui->settingsWidget, m_ui->settingsGroupBox})
        settings->setEnabled(!locked);
}

void TagInitializer::enableLogging(bool on)
{
    // Also reached from finishDialog, and from the unticking below when no file was chosen. With
    // no file open, close() writes nothing and reports no error.
    if (!on) {
        if (!m_log.close())
            reportUnwrittenLog();
        return;
    }

    PlainMessageBox::information(
        this, "Enable Logging",
        "Logging large data sets into the log table results in slowing down the application. \n"
        "Thus the log will be exported to a file every 50th entry. \n"
        "Please specify a file where the log should be written at.");
    const QString fileName = QkivGlobal::askForCsvFileName(
        this, "Save Log to File", Export::inLastFolder("TagInitializer_Log_" + Export::timeStamp()));
    if (fileName.isEmpty())
        m_ui->enableLogCheckBox->setChecked(false);
    else if (m_log.open(fileName))
        Export::rememberFolderOf(fileName);
    else
        refuse("Could not open file.");
}

void TagInitializer::reportUnwrittenLog()
{
    refuse("Could not write the log file. The entries stay in the log table.");
}

void TagInitializer::increaseProgress()
{
    QProgressBar* bar = m_ui->progressBar;
    // The bar runs to and fro, with the inverted appearance as its direction. For a range of 0 to
    // 100, one way takes 100 ticks of 25 ms, or 2.5 s.
    bar->setValue(bar->value() + (bar->invertedAppearance() ? -1 : 1));
    if (bar->value() == bar->maximum() || bar->value() == bar->minimum())
        bar->setInvertedAppearance(bar->value() == bar->maximum());
}

void TagInitializer::resetProgress(int value)
{
    // A cycle may end while the bar is on its way back; the next one has to start in the normal
    // direction.
    m_ui->progressBar->setInvertedAppearance(false);
    m_ui->progressBar->setValue(value);
}
