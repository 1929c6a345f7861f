/*
 * Runs the scan behind the start button: on the selected reader, on all readers at once, or on all
 * in turns. m_scan tells which kind is under way and is empty when there is none. startInventory()
 * picks the kind and starts the readers, multiplexISR() passes the turn from one reader to the
 * next, and stopReaders() ends whichever kind runs. The display timer is separate from this: it
 * counts the seconds and ends a timed scan. Readers that refuse or get lost are recorded, so that
 * a scan with only such readers can end by itself.
 */
#include "ReaderControll.h"

#include "Application.h"
#include "Pipe.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "Reader.h"
#include "ReaderLossNotice.h"
#include "Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr int TraceLevel = 3;
constexpr int DisplayIntervalMs = 1000;

/// After a start or a continue. A pipe may hold the start back until its trigger comes, or take its
/// events from elsewhere, but not once the reader has refused it.
bool scans(const Reader& reader)
{
    if (const Pipe* pipe = reader.pipe())
        return !pipe->startRefused();
    return reader.currentAction() == QkivGlobal::ACTION_SCANNING;
}
} // namespace

ReaderControll::ReaderControll(Application* application, QPushButton* startButton, QSpinBox* secondsBox,
                               QCheckBox* infiniteBox, QProgressBar* progressBar, QLabel* scanLabel,
                               QWidget* secondsWidget, QLabel* warningLabel, QObject* parent)
    : QObject(parent)
    , QkivTraceModule("ReaderControll")
    , m_application(application)
    , m_multiplexTimer(new QTimer(this))
    , m_displayTimer(new QTimer(this))
    , m_startButton(startButton)
    , m_secondsBox(secondsBox)
    , m_infiniteBox(infiniteBox)
    , m_progressBar(progressBar)
    , m_scanLabel(scanLabel)
    , m_secondsWidget(secondsWidget)
    , m_warningLabel(warningLabel)
{
    m_warningLabel->hide();
    connect(m_startButton, &QPushButton::clicked, this, &ReaderControll::startButtonClicked);
    connect(m_infiniteBox, &QCheckBox::toggled, this, &ReaderControll::infiniteToggled);

    m_displayTimer->setInterval(DisplayIntervalMs);
    m_displayTimer->setTimerType(Qt::PreciseTimer);
    connect(m_displayTimer, &QTimer::timeout, this, &ReaderControll::updateGUI);
    // Single shot, because multiplexISR() starts it anew for each turn and so picks up a changed
    // turn time.
    m_multiplexTimer->setSingleShot(true);
    connect(m_multiplexTimer, &QTimer::timeout, this, &ReaderControll::multiplexISR);
    connect(m_application, &Application::readerLost, this, &ReaderControll::followLostReader);
}

ReaderControll::~ReaderControll()
{
    stopReaders();
}

void ReaderControll::startInventoryOfReader(Reader* reader)
{
    reader->startPipe();
}

void ReaderControll::stopInventoryOfReader(Reader* reader)
{
    reader->stopPipe();
}

void ReaderControll::pauseInventoryOfReader(Reader* reader)
{
    reader->pausePipe();
}

void ReaderControll::continueInventoryOfReader(Reader* reader)
{
    reader->continuePipe();
}

void ReaderControll::startInventory()
{
    // An earlier scan must end while m_scan still tells which readers it ran on.
    stopReaders();
    m_reportedReaders.clear();
    m_refusedReaders.clear();
    m_scanReaders.clear();

    const QStringList readerIds = m_application->readerList();
    // Turns need at least two readers and no selection; a lone reader is scanned globally.
    if (Settings::d->multiplexOn() && readerIds.size() > 1 && !m_selectedReaderId) {
        trc(TraceLevel, "Starting multiplexed inventory Reader list size: [" + readerIds.join("], [") + "]");
        // Set before the call, as multiplexISR() returns early unless a multiplexed scan is under
        // way.
        m_scan = Scan::Multiplexed;
        multiplexISR();
        return;
    }
    trc(TraceLevel, m_selectedReaderId ? "Starting single inventory" : "Starting global inventory");
    m_scan = m_selectedReaderId ? Scan::Single : Scan::Global;
    QStringList failed;
    for (Reader* reader : readersOf(*m_scan)) {
        if (!startReader(reader))
            failed << reader->name();
    }
    // Ends the scan only if all starts failed. If one of two readers refuses, the other scans on
    // and the refusal is just reported; with no reader attached, nothing has failed and the scan
    // stays on.
    if (m_scanReaders.isEmpty() && !failed.isEmpty()) {
        m_scan.reset(); // the readers are stopped already
        stopInventory();
    }
    reportFailedStarts(failed);
}

bool ReaderControll::startReader(Reader* reader)
{
    startInventoryOfReader(reader);
    if (scans(*reader)) {
        // The name is kept as well, since followLostReader() needs it when the application no
        // longer lists the reader.
        m_scanReaders.insert(reader->readerId(), reader->name());
        return true;
    }
    trc(TraceLevel, "Could not start the inventory of " + reader->readerId());
    // A pipe goes on to its started state even if the reader refuses, so it has to be stopped too.
    stopInventoryOfReader(reader);
    return false;
}

void ReaderControll::reportFailedStarts(const QStringList& readerNames)
{
    if (readerNames.isEmpty())
        return;
    // Told once the scan has settled, as the box runs an event loop of its own.
    QTimer::singleShot(0, this, [this, readerNames] {
        PlainMessageBox::warning(m_startButton->window(), tr("Scan"),
                                 tr("Could not start the scan of %1.").arg(readerNames.join(", ")));
    });
}

void ReaderControll::followLostReader()
{
    if (!m_scan)
        return;
    QMap<QString, QString> lost;
    for (auto reader = m_scanReaders.begin(); reader != m_scanReaders.end();) {
        if (m_application->reader(reader.key())) {
            ++reader;
        } else {
            lost.insert(reader.key(), reader.value());
            reader = m_scanReaders.erase(reader);
        }
    }
    // The loss of a reader that took no part in this scan changes nothing.
    if (lost.isEmpty())
        return;
    // Readers that attach join a multiplexed round, but never a scan of the others; so a round goes
    // on without readers, though not with only those that would not start.
    if (m_scan == Scan::Multiplexed ? !roundRefused() : !m_scanReaders.isEmpty())
        return;
    if (m_scan == Scan::Multiplexed)
        endRefusedRound();
    else
        stopInventory();
    for (auto reader = lost.cbegin(); reader != lost.cend(); ++reader)
        ReaderLossNotice::ended(reader.key(), reader.value(), tr("the scan"));
}

void ReaderControll::stopInventory()
{
    m_displayTimer->stop();
    showButton("Start Scan", "start");
    // A full bar marks the end, also of a scan that was cut short.
    m_progressBar->setValue(m_progressBar->maximum());
    stopReaders();
}

void ReaderControll::startButtonClicked()
{
    if (inventoryActive()) {
        stopInventory();
        return;
    }
    showButton("Stop Scan", "stop");
    m_elapsedSeconds = 0;
    // 0 stands for no time limit, which updateGUI() tests for.
    m_durationSeconds = m_infiniteBox->isChecked() ? 0 : m_secondsBox->value();
    // Shows 0 s at once and moves the counter on, so that the first tick, a second later, shows 1
    // s.
    updateGUI();
    // At least 1, because QProgressBar shows a busy indicator when its minimum and maximum are
    // both 0.
    m_progressBar->setMaximum(std::max(m_durationSeconds, 1));
    m_displayTimer->start();
    // Comes last: if no reader starts, this ends in stopInventory(), which has to undo the button
    // and the timer set above.
    startInventory();
}

void ReaderControll::infiniteToggled(bool on)
{
    // Hiding first keeps the row from widening the window for a moment.
    (on ? m_secondsWidget : m_warningLabel)->hide();
    (on ? m_warningLabel : m_secondsWidget)->show();
}

void ReaderControll::readerSelected(Reader* reader)
{
    select(reader->readerId());
}

void ReaderControll::readerUnselected()
{
    // Without a selection, select() would only interrupt and restart a running scan.
    if (m_selectedReaderId)
        select(std::nullopt);
}

void ReaderControll::updateGUI()
{
    const bool timed = m_durationSeconds != 0;
    m_progressBar->setValue(timed ? m_elapsedSeconds : 0);
    m_scanLabel->setText(QString::number(m_elapsedSeconds) + "s");
    // With a duration of 5 the label runs from 0 s to 5 s, and the scan ends at the fifth tick.
    if (timed && m_elapsedSeconds == m_durationSeconds)
        stopInventory();
    ++m_elapsedSeconds;
}

void ReaderControll::showButton(const QString& text, const QString& iconName)
{
    m_startButton->setText(text);
    m_startButton->setIcon(QIcon(QkivGlobal::getButtonIconResourcePath(iconName)));
}

void ReaderControll::select(const std::optional<QString>& readerId)
{
    const bool wasActive = inventoryActive();
    // Must come before the change, as readersOf() finds the reader of a single scan by the
    // selected id. Otherwise the old reader would go on scanning.
    stopReaders();
    m_selectedReaderId = readerId;
    // Only the readers start anew; the elapsed time and the duration carry on.
    if (wasActive)
        startInventory();
}

void ReaderControll::stopReaders()
{
    // Cleared before any reader is stopped, so that a call arriving here in the meantime finds no
    // scan and returns.
    const std::optional<Scan> scan = std::exchange(m_scan, std::nullopt);
    if (!scan)
        return;
    if (scan == Scan::Multiplexed) {
        trc(TraceLevel, "Stopping multiplexed inventory.");
        m_multiplexTimer->stop();
        endTurn();
        m_turnReaderId.clear();
        m_startedReaders.clear();
    }
    trc(TraceLevel, scan == Scan::Single ? "Stopping single inventory" : "Stopping global inventory");
    // After a multiplexed scan this reaches every attached reader, as those whose turn is over
    // were only paused.
    for (Reader* reader : readersOf(*scan))
        stopInventoryOfReader(reader);
}

QList<Reader*> ReaderControll::readersOf(Scan scan) const
{
    QList<Reader*> readers;
    // A selected reader is looked up in the list too, so one that is gone yields an empty result
    // and not a null pointer.
    for (const QString& readerId : m_application->readerList()) {
        if (scan != Scan::Single || readerId == m_selectedReaderId)
            readers << m_application->reader(readerId);
    }
    return readers;
}

void ReaderControll::multiplexISR()
{
    endTurn();
    // A reader lost in the meantime may have ended the round.
    if (m_scan != Scan::Multiplexed)
        return;

    // By id, not by position, so that nobody is skipped when readers come and go.
    const QStringList readerIds = m_application->readerList();
    // Finds the first id above the last one, which needs the ascending order of readerList(), and
    // wraps around at the end. If B had the turn and is gone, A and C remain: C is next, then A.
    const auto next = std::upper_bound(readerIds.begin(), readerIds.end(), m_turnReaderId);
    m_turnReaderId = next != readerIds.end() ? *next : readerIds.value(0);

    if (Reader* reader = m_application->reader(m_turnReaderId)) {
        trc(TraceLevel, "Multiplex - Starting reader: " + m_turnReaderId);
        bool turnTaken = true;
        // A reader that has had a turn was paused and is continued; one that is new to the round
        // needs a full start.
        if (m_startedReaders.contains(reader)) {
            continueInventoryOfReader(reader);
            turnTaken = scans(*reader);
            if (!turnTaken)
                stopInventoryOfReader(reader);
        } else if ((turnTaken = startReader(reader))) {
            m_startedReaders.removeAll(nullptr);
            m_startedReaders << reader;
        }
        if (turnTaken) {
            trc(TraceLevel, "Multiplex - Started reader.");
            // One success wipes out an earlier refusal, so roundRefused() counts only readers
            // whose latest attempt failed.
            m_refusedReaders.remove(m_turnReaderId);
        } else {
            m_refusedReaders.insert(m_turnReaderId);
            // A refusing reader is tried again whenever its turn comes, but the user is told once
            // per scan.
            if (!m_reportedReaders.contains(m_turnReaderId)) {
                m_reportedReaders.insert(m_turnReaderId);
                reportFailedStarts({reader->name()});
            }
            if (roundRefused())
                return endRefusedRound();
        }
    }
    // The steps above may have ended the scan, and the timer must not run on after it. Without any
    // reader it is still started, so that one attached later gets a turn.
    if (m_scan == Scan::Multiplexed)
        m_multiplexTimer->start(static_cast<int>(Settings::d->multiplexTime()));
}

bool ReaderControll::roundRefused() const
{
    const QStringList readerIds = m_application->readerList();
    // all_of() is true for an empty list, so the first test is what keeps a round without readers
    // going.
    return !readerIds.isEmpty() && std::all_of(readerIds.begin(), readerIds.end(), [this](const QString& readerId) {
        return m_refusedReaders.contains(readerId);
    });
}

void ReaderControll::endRefusedRound()
{
    // Each of them was stopped when its turn failed.
    m_multiplexTimer->stop();
    m_turnReaderId.clear();
    m_startedReaders.clear();
    // With m_scan empty, stopInventory() resets the display but commands no reader again.
    m_scan.reset();
    stopInventory();
}

void ReaderControll::endTurn()
{
    // Before the first turn, or when the reader of the turn is gone, there is nobody to pause.
    if (Reader* reader = m_application->reader(m_turnReaderId)) {
        trc(TraceLevel, "Multiplex - Stopping reader: " + m_turnReaderId);
        pauseInventoryOfReader(reader);
        trc(TraceLevel, "Multiplex - Stopped reader.");
    }
}
