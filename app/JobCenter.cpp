/*
 * Runs queued jobs from a timer in the event loop. They arrive through append() or, by signal,
 * through appendJop(). A single-shot tick calls processJobs(), which takes them from the front,
 * checks them with fitsItsKind() and gives them to run(); that one leaves the dialog requests to
 * showDialog(). Changing a reader's system is spread over several jobs: switchSystem() sends the
 * command and destroys the reader, then reconnect() queues a wait, the new attach and, if wanted,
 * the settings dialog. These line up behind jobs that are already waiting.
 */
#include "JobCenter.h"

#include "FirmwareUpdateManager.h"
#include "GuiController.h"
#include "Jobs.h"
#include "OpenReaderDialog.h"
#include "PlainMessageBox.h"
#include "QkivProgressDialog.h"
#include "QkivReaderInterface.h"
#include "QkivReaderManager.h"
#include "QkivSleeper.h"
#include "QkivTrace.h"
#include "ReaderControll.h"
#include "ToolController.h"
#include "TraceWindowManager.h"

#include <algorithm>

using namespace QkivGlobal;

/// What differs between the ways in which a reader changes from one system to the other.
struct JobCenter::SystemSwitch
{
    ReaderSystem target;
    bool showSettings;
    // Read by switchSystem() alone, so the switches without a command, which go straight to
    // reconnect(), leave it empty.
    const char* failureText = "";

    QString targetName() const { return target == SYSTEM_BOOTLOADER ? "bootloader" : "firmware"; }
    QString title() const { return "Switch to " + targetName(); }
};

namespace {

constexpr int TickMs = 100;
constexpr uint WaitStepMs = 100;
constexpr uint RestartMs = 2500;

// This form of std::equal compares the lengths too, so a missing or surplus parameter fails. Types
// must match exactly: an Int is not taken for a UInt.
bool hasTypes(const QVariantList& parameters, std::initializer_list<QVariant::Type> types)
{
    return std::equal(parameters.begin(), parameters.end(), types.begin(), types.end(),
                      [](const QVariant& parameter, QVariant::Type type) { return parameter.type() == type; });
}

// run() and showDialog() index the parameters without asking how many there are; this test is what
// allows it. A new job type needs a case here, or the last return drops it.
bool fitsItsKind(const Job& job)
{
    constexpr auto Text = QVariant::String;
    constexpr auto Unsigned = QVariant::UInt;
    const QVariantList& parameters = job.params;
    switch (job.type) {
    case ShowHideTraceWindow:
        return hasTypes(parameters, {QVariant::Bool, QVariant::Int});
    case WaitForSpecifiedTime:
        return hasTypes(parameters, {Unsigned});
    case WaitForSpecifiedTimeWithDialog:
        // The size is tested first so that index 2 exists. A widget pointer has no QVariant::Type
        // of its own, so it is asked for by conversion.
        return parameters.size() == 3 && hasTypes(parameters.mid(0, 2), {Text, Unsigned}) &&
               parameters[2].canConvert<QWidget*>();
    case AddReader:
        // Only a list of two leaves exactly one text after mid(1), so index 0 exists when it is
        // read.
        return hasTypes(parameters.mid(1), {Text}) && parameters[0].canConvert<uint>();
    case CheckReaderForUpdates:
    case SwitchReaderToBootloader:
    case SwitchReaderToBootloaderAndShowDialog:
    case SwitchReaderToFirmware:
    case ShowAppSettingsOfReader:
    case ShowPipeOfReader:
    case ShowEngineeringForReader:
    case StartTool:
        return hasTypes(parameters, {Text});
    case SwitchReaderSystemWithoutCommand:
    case SwitchReaderSystemWithoutCommandAndShowSettings:
        return hasTypes(parameters, {Text, Unsigned, Text, Unsigned});
    case StartScan:
    case StopScan:
        return parameters.isEmpty();
    case ShowApplicationSettings:
        return true;
    case ShowSettingsOfReader:
        // The flag is optional, and showDialog() takes true when it is missing. The second form
        // looks at the first two parameters and lets further ones pass.
        return hasTypes(parameters, {Text}) || hasTypes(parameters.mid(0, 2), {Text, QVariant::Bool});
    case ShowSettingsOfTag:
    case ShowEngineeringForTag:
        return hasTypes(parameters, {Text, Text, Unsigned});
    }
    return false;
}

DeviceType toDeviceType(const QVariant& parameter)
{
    return static_cast<DeviceType>(parameter.toUInt());
}

} // namespace

JobCenter::JobCenter(QkivReaderManager* readerManager, GuiController* guiController, ReaderControll* readerControll,
                     FirmwareUpdateManager* updateManager, TraceWindowManager* traceWindowManager,
                     ToolController* toolController, QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , m_readerManager(readerManager)
    , m_guiController(guiController)
    , m_readerControll(readerControll)
    , m_updateManager(updateManager)
    , m_traceWindowManager(traceWindowManager)
    , m_toolController(toolController)
    , m_dialogParent(dialogParent)
{
    // isIdle() depends on the single shot: during a drain the timer is inactive, so a running job
    // counts as busy even when the queue is empty.
    m_tick.setSingleShot(true);
    m_tick.callOnTimeout(this, &JobCenter::processJobs);
    m_tick.start(TickMs);
}

void JobCenter::appendJop(JobType type, const QVariantList& parameters)
{
    append({type, parameters});
}

// The next tick is armed only at the end, so no drain starts inside a job's event loop. Until the
// window has been shown, the ticks that the start-up's own event processing lets through (the splash
// screen repaints itself that way) wait, so that a tool or a dialog given on the command line does
// not open before the main window.
void JobCenter::processJobs()
{
    // Once set, the flag stays set, so hiding the window later does not hold up the queue. Without
    // a dialog parent there is no window to wait for.
    m_windowShown = m_windowShown || !m_dialogParent || m_dialogParent->isVisible();
    while (m_windowShown && !m_jobs.isEmpty()) {
        // Taken out before it runs, as a job may append others. The loop asks the queue again and
        // runs those in the same drain.
        const Job job = m_jobs.takeFirst();
        if (fitsItsKind(job))
            run(job);
    }
    m_tick.start(TickMs);
}

void JobCenter::run(const Job& job)
{
    const QVariantList& p = job.params;
    // value(0) copes with the empty lists of StartScan and StopScan, where p[0] would be out of
    // range.
    const QString text = p.value(0).toString();
    switch (job.type) {
    case ShowHideTraceWindow:
        return showHideTraceWindow(p[0].toBool(), p[1].toInt());
    case WaitForSpecifiedTime:
        return QkivSleeper::MSleepAlive(p[0].toUInt());
    case WaitForSpecifiedTimeWithDialog:
        return waitWithDialog(text, p[1].toUInt(), p[2].value<QWidget*>());
    case AddReader:
        return addReader(toDeviceType(p[0]), p[1].toString(), job.reportsFailure);
    case CheckReaderForUpdates:
        // The reader may have gone since the job was queued, so finding none is an ordinary case.
        if (const QkivReaderInterface* reader = m_readerManager->readerInterface(text))
            m_updateManager->checkReaderForUpdates(reader);
        return;
    case SwitchReaderToBootloader:
        return switchSystem(text, {SYSTEM_BOOTLOADER, false, "Could not switch to the bootloader"});
    case SwitchReaderToBootloaderAndShowDialog:
        return switchSystem(text, {SYSTEM_BOOTLOADER, true, "Could not switch to the bootloader."});
    case SwitchReaderToFirmware:
        return switchSystem(text, {SYSTEM_FIRMWARE, false, "Could not switch to the firmware."});
    case SwitchReaderSystemWithoutCommand:
    case SwitchReaderSystemWithoutCommandAndShowSettings:
        // The job carries what switchSystem() would have read from the reader. The target serves
        // only for the words shown to the user; no command is sent.
        return reconnect(text, toDeviceType(p[1]), p[2].toString(), p[3].toUInt(),
                         {SYSTEM_FIRMWARE, job.type == SwitchReaderSystemWithoutCommandAndShowSettings});
    case StartScan:
        if (!m_readerControll->inventoryActive())
            m_readerControll->startInventory();
        return;
    case StopScan:
        if (m_readerControll->inventoryActive())
            m_readerControll->stopInventory();
        return;
    case StartTool:
        if (m_toolController->availableTools().contains(text))
            m_toolController->executeTool(text);
        return;
    default:
        // Unknown types were dropped by fitsItsKind(), so what arrives here is a request for a
        // dialog.
        return showDialog(job);
    }
}

void JobCenter::addReader(DeviceType type, const QString& deviceName, bool reportFailure)
{
    const QkivReaderManager::AddResult result = m_readerManager->addReader(type, deviceName);
    // The flag decides only whether the user hears of a failure; the attempt is the same. An empty
    // text means there is nothing to report.
    if (const QString text = OpenReaderDialog::failureText(result, deviceName); reportFailure && !text.isEmpty())
        PlainMessageBox::critical(m_dialogParent, OpenReaderDialog::Title, text);
}

void JobCenter::showDialog(const Job& job)
{
    const QVariantList& p = job.params;
    const QString readerId = p.value(0).toString();
    switch (job.type) {
    case ShowApplicationSettings:
        return m_guiController->showApplicationSettings();
    case ShowSettingsOfReader:
        return m_guiController->showReaderSettings(readerId, p.value(1, true).toBool());
    case ShowAppSettingsOfReader:
        return m_guiController->showReaderAppSettings(readerId);
    case ShowPipeOfReader:
        return m_guiController->showPipeSettings(readerId);
    case ShowEngineeringForReader:
        return m_guiController->showReaderEngineering(readerId);
    case ShowSettingsOfTag:
        return m_guiController->showTagSettings(readerId, p[1].toString(), p[2].toUInt());
    case ShowEngineeringForTag:
        return m_guiController->showTagEngineering(readerId, p[1].toString(), p[2].toUInt());
    default:
        return;
    }
}

void JobCenter::showHideTraceWindow(bool show, int level)
{
    m_traceWindowManager->showTraceWindow(show);
    // Hiding the window switches this output off, whatever level the job carries.
    QkivTrace::setTrcLevel(show ? level : QkivTrace::Off, QkivTrace::SignalOutput);
}

void JobCenter::waitWithDialog(const QString& text, uint ms, QWidget* dialogParent)
{
    // Rounds up without the overflow that adding to ms first could cause. 2500 ms gives 25 steps,
    // 250 ms gives 2 + 1 = 3, and 0 ms gives none.
    const uint steps = ms / WaitStepMs + (ms % WaitStepMs != 0 ? 1 : 0);
    QkivProgressDialog progress(text, steps, dialogParent);
    progress.show();
    for (uint step = 0; step < steps; ++step) {
        progress.increasePorgressBar();
        QkivSleeper::MSleepAlive(WaitStepMs);
    }
    progress.hide();
}

void JobCenter::switchSystem(const QString& readerId, const SystemSwitch& kind)
{
    QkivReaderInterface* reader = m_readerManager->readerInterface(readerId);
    // A reader already in the target system is left alone, and no settings dialog follows even if
    // showSettings is set.
    if (!reader || reader->currentSystem() == kind.target)
        return;

    // Copied now, because the reader is destroyed before reconnect() needs these values.
    const DeviceType deviceType = reader->deviceType();
    const QString deviceName = reader->deviceName();
    const quint32 readerCaps = reader->readerCaps();
    // The command names no target; the comparison above ensures that it is sent only when a change
    // is wanted. After a failure the reader is kept.
    if (reader->switchSystem() != RES_OK) {
        PlainMessageBox::warning(m_dialogParent, kind.title(), kind.failureText);
        return;
    }
    reader->destroy();
    reconnect(readerId, deviceType, deviceName, readerCaps, kind);
}

void JobCenter::reconnect(const QString& readerId, DeviceType deviceType, const QString& deviceName, quint32 readerCaps,
                          const SystemSwitch& kind)
{
    if (readerCaps & CAP_REPLUG_AFTER_SWITCH) {
        PlainMessageBox::information(m_dialogParent, kind.title(),
                                     "Switched to " + kind.targetName() +
                                         ". Please unplug and replug the device now and then press OK.");
    }
    // Queued rather than called, so that the wait, the attach and the dialog run in this order
    // once the current job is done.
    append(
        Jobs::waitForSpecifiedTimeWithDialog("Switching to " + kind.targetName() + "...", RestartMs, m_dialogParent));
    append(Jobs::addReader(deviceType, deviceName));
    // The dialog is asked for under the old id, so it opens only if the reader comes back with the
    // same one.
    if (kind.showSettings)
        append(Jobs::showSettingsOfReader(readerId));
}
