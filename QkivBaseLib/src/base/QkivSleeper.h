#pragma once

#include <QEventLoop>

/// Waiting for a time.
namespace QkivSleeper {

/// Sleeps without processing events.
void MSleep(ulong ms);

/// Waits while the calling thread's events go on being processed, so any slot may run meanwhile.
void MSleepAlive(ulong ms, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

} // namespace QkivSleeper
