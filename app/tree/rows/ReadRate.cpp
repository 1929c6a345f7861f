/*
 * Divides a read count by the time the scan has run. The running stretch is timed by m_stretch and
 * finished ones are summed in m_earlierStretches, so pauses do not lower the rate.
 */
#include "ReadRate.h"

namespace {

constexpr double MillisecondsPerSecond = 1000;
constexpr int SignificantDigits = 5;

} // namespace

void ReadRate::reset()
{
    m_stretch.invalidate();
    m_earlierStretches = 0;
    m_maximum = 0;
}

void ReadRate::pause()
{
    // Summed before the timer is invalidated, since runningTime() counts the stretch only while it
    // is valid. A second pause adds nothing.
    m_earlierStretches = runningTime();
    m_stretch.invalidate();
}

void ReadRate::update(quint64 readCount)
{
    QElapsedTimer now;
    now.start();
    update(readCount, now);
}

void ReadRate::update(quint64 readCount, const QElapsedTimer& now)
{
    m_current = at(readCount, now);
}

double ReadRate::at(quint64 readCount, const QElapsedTimer& now) const
{
    // 500 reads in 2000 ms give 250 per second. At least 1 ms is assumed, which avoids dividing by
    // zero right after the start.
    return double(readCount) / double(qMax<qint64>(runningTime(now), 1)) * MillisecondsPerSecond;
}

QString ReadRate::currentText() const
{
    return textOf(m_current);
}

QString ReadRate::textOf(double rate)
{
    return QString::number(rate, 'g', SignificantDigits);
}

QString ReadRate::maximumText() const
{
    return QString::number(m_maximum, 'g', SignificantDigits);
}

qint64 ReadRate::runningTime() const
{
    QElapsedTimer now;
    now.start();
    return runningTime(now);
}

qint64 ReadRate::runningTime(const QElapsedTimer& now) const
{
    return m_earlierStretches + (isRunning() ? m_stretch.msecsTo(now) : 0);
}
