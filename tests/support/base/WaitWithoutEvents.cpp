/*
 * Polls a condition by sleeping, and asks once more at the end in case it came true late.
 */
#include "WaitWithoutEvents.h"

#include <QDeadlineTimer>

#include <chrono>
#include <thread>

bool waitWithoutEvents(const std::function<bool()>& done)
{
    constexpr int PatientMs = 60'000;
    const QDeadlineTimer limit(PatientMs);
    while (!done() && !limit.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}
