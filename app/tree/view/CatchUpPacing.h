#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

/// When the rows that the tree proxy holds back are placed. Each catch-up makes the view lay out
/// all its rows again, so the wait grows with what the last one cost, the view's layout included,
/// and a large tree that keeps changing still leaves most of the time to the reads and to the user.
class CatchUpPacing : public QObject
{
    Q_OBJECT

public:
    /// How soon rows that are held back are placed.
    enum class Pace {
        Information, // of rows that are shown already: later while catching up costs much
        Rows,
        FewNewTags, // sooner
    };

    explicit CatchUpPacing(QObject* parent = nullptr);

    /// Of a new tag that is held back; counts it.
    Pace paceOfNewTag();
    void schedule(Pace pace);
    /// Rows wait to leave, and must have left within this time: the view lays them out together,
    /// at a few times the cost of the last catch-up.
    void scheduleLeaving(qint64 withinMs);

    /// At the start of a catch-up. Whether the information held back waits for the next one, while
    /// new tags are placed now.
    bool begin(bool newTagsWaiting);
    /// Nothing is held back any more.
    void placedAll();
    /// Information was left waiting by begin().
    void informationLeftWaiting();
    /// At the end of a catch-up that placed rows: its cost is taken once the view has laid them out.
    void end();
    /// The model has been reset, and the view has hardly a row left to lay out.
    void reset();

signals:
    /// Time to catch up.
    void due();
    /// The view has laid out what the last catch-up placed.
    void laidOut();

private:
    QTimer m_timer{this};
    QElapsedTimer m_cost;    // of the catch-up under way
    qint64 m_lastCostMs = 0; // of the last catch-up, the view's layout included
    QElapsedTimer m_lastCatchUpEnd;
    QDeadlineTimer m_informationDue{QDeadlineTimer::Forever}; // of the information held back; never while none is
    qint64 m_informationDueInMs = 0;                          // when the catch-up under way began
    int m_newTagsHeldBack = 0;                                // since the last catch-up
    int m_newTagsPlacedLast = 0;                              // by the last catch-up
    bool m_layingOut = false;                                 // what the last catch-up placed, until its cost is taken
};
