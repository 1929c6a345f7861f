#include "CatchUpPacing.h"

#include <utility>

namespace {

// The wait before catching up grows with what the last time cost, the view's layout included.
constexpr qint64 MinWaitMs = 40;
constexpr qint64 MaxWaitMs = 1500;
constexpr qint64 WaitPerCost = 2;
// In a large tree each catch-up lays out so many rows that masses of rows, as when tags keep
// leaving and coming back, wait longer: the catch-ups then take a fifth of the time, not a third.
constexpr qint64 LargeTreeCostMs = 100;
constexpr qint64 LargeTreeWaitPerCost = 4;
// New information of tags that are shown, such as a frequency that a tag is heard on for the first
// time, comes with nearly every read for a while after a scan starts among many tags, and each
// catch-up lays out the whole view again: it waits longer, so that the reads keep most of the time.
constexpr qint64 InformationWaitPerCost = 12;
constexpr qint64 MaxInformationWaitMs = 4000;
// A few new tags need not wait as long: they are what the user looks out for. They are placed at
// once when the last catch-up placed none. Else they are placed once that catch-up is as long ago
// as it cost, and the shortest wait, so that the catch-ups take no more than half of the time.
// That is unless they come in masses, as when a scan starts among many tags: then as many came
// the last time too, and more came before the rows' wait since then was over.
constexpr int FewNewTags = 64;
// Placed at once, but with the tags read together with it.
constexpr qint64 NewTagWaitMs = 10;
// Rows that leave go together with the rows placed meanwhile, and the view lays them out once.
constexpr qint64 LeavingWaitPerCost = 4;
// Before the tree takes them out itself.
constexpr qint64 LeavingMarginMs = 50;

} // namespace

CatchUpPacing::CatchUpPacing(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    // A coarse timer may come a twentieth of its time early, and rows that must leave within a
    // second would then go about a twentieth of a second sooner each time: a catch-up more in twenty.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CatchUpPacing::due);
}

CatchUpPacing::Pace CatchUpPacing::paceOfNewTag()
{
    // While the view lays out what the last catch-up placed, its rows' wait has not begun.
    const bool massesOver =
        !m_layingOut && (!m_lastCatchUpEnd.isValid() || m_lastCatchUpEnd.elapsed() > m_lastCostMs * WaitPerCost);
    const bool few = ++m_newTagsHeldBack <= FewNewTags && (m_newTagsPlacedLast <= FewNewTags || massesOver);
    return few ? Pace::FewNewTags : Pace::Rows;
}

void CatchUpPacing::schedule(Pace pace)
{
    qint64 wait = 0;
    switch (pace) {
    case Pace::Information:
        wait = qBound(MinWaitMs, m_lastCostMs * InformationWaitPerCost, MaxInformationWaitMs);
        if (m_informationDue.isForever())
            m_informationDue.setRemainingTime(wait);
        break;
    case Pace::Rows:
        wait = qBound(MinWaitMs, m_lastCostMs * (m_lastCostMs >= LargeTreeCostMs ? LargeTreeWaitPerCost : WaitPerCost),
                      MaxWaitMs);
        break;
    case Pace::FewNewTags: {
        const qint64 sinceLast = m_lastCatchUpEnd.isValid() ? m_lastCatchUpEnd.elapsed() : MaxWaitMs;
        wait = m_newTagsPlacedLast == 0 ? NewTagWaitMs : qMax(NewTagWaitMs, qMax(MinWaitMs, m_lastCostMs) - sinceLast);
        break;
    }
    }
    // Rows that come later never put off the rows that wait.
    if (!m_timer.isActive() || m_timer.remainingTime() > wait)
        m_timer.start(int(wait));
}

void CatchUpPacing::scheduleLeaving(qint64 withinMs)
{
    const qint64 latest = qMax<qint64>(0, withinMs - LeavingMarginMs);
    const qint64 wait = qMin(latest, qMax(MinWaitMs, m_lastCostMs * LeavingWaitPerCost));
    if (!m_timer.isActive() || m_timer.remainingTime() > wait)
        m_timer.start(int(wait));
}

bool CatchUpPacing::begin(bool newTagsWaiting)
{
    m_cost.start();
    m_newTagsPlacedLast = std::exchange(m_newTagsHeldBack, 0);
    // New tags that come sooner than the information leave it waiting: placing thousands of rows
    // would keep them from the screen for a tenth of a second more, and the information waits for
    // one catch-up. Information that is due within the shortest wait goes with them, and without
    // new tags all of it goes: its timer may have come a little early.
    m_informationDueInMs = m_informationDue.isForever() ? 0 : m_informationDue.remainingTime();
    return newTagsWaiting && m_informationDueInMs > MinWaitMs;
}

void CatchUpPacing::placedAll()
{
    m_informationDue = QDeadlineTimer(QDeadlineTimer::Forever);
}

// The information that waits is due later, but not right after this catch-up's layout: the reads
// get a pause as after any other.
void CatchUpPacing::informationLeftWaiting()
{
    m_timer.start(int(qMax(m_informationDueInMs, m_lastCostMs * WaitPerCost)));
}

void CatchUpPacing::end()
{
    // The view lays its rows out at the next turn of the event loop, as soon as it can.
    constexpr int AfterTheView = 1;
    m_layingOut = true;
    QTimer::singleShot(AfterTheView, this, [this, cost = m_cost] {
        m_layingOut = false;
        m_lastCostMs = cost.elapsed();
        m_lastCatchUpEnd.start();
        emit laidOut();
    });
}

void CatchUpPacing::reset()
{
    m_informationDue = QDeadlineTimer(QDeadlineTimer::Forever);
    m_newTagsHeldBack = 0;
    m_lastCostMs = 0;
}
