/*
 * Holds back each tag id until its read counts, summed since the last reset, reach the minimum.
 * handleTagEvent() fills the two tables, and start() and the timer empty them, so a tag that got
 * through has to earn its passage again in the next period.
 */
#include "MinimumReadCountFilter.h"

#include <QTimer>

MinimumReadCountFilter::MinimumReadCountFilter(Pipe* pipe)
    : PipeElement(pipe, "MinimumReadCountFilter")
    , m_timer(new QTimer(this))
{
    registerRange("timeout", 1);
    registerRange("minimumReadCount", 1);
    connect(m_timer, &QTimer::timeout, this, &MinimumReadCountFilter::timerTimeout);
}

bool MinimumReadCountFilter::start()
{
    m_counts.clear();
    m_passed.clear();
    m_timer->start(static_cast<int>(m_periodMs));
    return true;
}

bool MinimumReadCountFilter::stop()
{
    m_timer->stop();
    return true;
}

bool MinimumReadCountFilter::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, " Filtering for minimum read count");
    if (m_passed.contains(tag.tagIdBytes()))
        return true;

    quint64& counted = m_counts[tag.tagIdBytes()];
    const quint64 earlierReads = counted;
    counted += static_cast<quint32>(tag.readCount());
    if (counted < m_minimumReadCount)
        return false;

    traceEvent(count, tag, [this] {
        return "  Tag has reached the minimum read count of #" + QString::number(m_minimumReadCount);
    });
    // The reads of the events held back are credited to the one that passes: with a minimum of 10
    // and events of 4, 4 and 3 reads, the third hands over 8.
    tag.increasReadCount(earlierReads);
    m_passed.insert(tag.tagIdBytes());
    return true;
}

void MinimumReadCountFilter::timerTimeout()
{
    trc(1, "Resetting result tables");
    m_counts.clear();
    m_passed.clear();
}
