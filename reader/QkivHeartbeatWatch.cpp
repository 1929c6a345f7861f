#include "QkivHeartbeatWatch.h"

#include "QkivProtocolHandlerKIV.h"

#include <utility>

namespace {
constexpr int ChecksPerInterval = 4;
constexpr int IntervalsUntilOverdue = 2;
} // namespace

QkivHeartbeatWatch::QkivHeartbeatWatch(const QkivProtocolHandlerKIV& handler)
    : m_handler(handler)
{
    connect(&m_timer, &QTimer::timeout, this, &QkivHeartbeatWatch::check);
}

void QkivHeartbeatWatch::start(int intervalMs, int multiplier)
{
    m_limitMs = qint64{intervalMs} * std::max(multiplier, 1);
    m_overdueMs = std::min(m_limitMs, qint64{intervalMs} * IntervalsUntilOverdue);
    m_wasOverdue = false;
    m_sinceStart.start();
    m_timer.start(std::max(intervalMs / ChecksPerInterval, 1));
    m_running = true;
}

void QkivHeartbeatWatch::stop()
{
    m_running = false;
    m_timer.stop();
}

void QkivHeartbeatWatch::check()
{
    const qint64 silence = std::min(m_handler.msSinceHeartbeat(), m_sinceStart.elapsed());
    const bool wasOverdue = std::exchange(m_wasOverdue, silence > m_overdueMs);
    // It takes two checks to lose a reader: after the whole process was held up, the worker needs
    // a moment to read the beats that have queued.
    if (wasOverdue && silence > m_limitMs) {
        emit expired();
    } else if (m_wasOverdue) {
        emit overdue();
        if (wasOverdue)
            emit stillOverdue(m_overdueMs);
    }
}
