/*
 * Waits either by a plain sleep or by alternating short sleeps with event processing.
 */
#include "QkivSleeper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void QkivSleeper::MSleep(ulong ms)
{
    QThread::msleep(ms);
}

void QkivSleeper::MSleepAlive(ulong ms, QEventLoop::ProcessEventsFlags flags)
{
    QElapsedTimer clock;
    clock.start();
    // Events are processed at least once, even for 0 ms.
    do {
        QThread::msleep(1);
        QCoreApplication::processEvents(flags);
    } while (static_cast<ulong>(clock.elapsed()) < ms);
}
