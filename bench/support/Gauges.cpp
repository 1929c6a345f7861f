/*
 * Reads the memory of the process and the processor time of the calling thread from the system,
 * and runs an event loop while a short timer records how late it is served.
 */
#include "Gauges.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <ctime>
#include <unistd.h>
#include <utility>

namespace {

constexpr int ProbeIntervalMs = 5;
constexpr double NanosecondsPerMs = 1e6;
constexpr double MsPerSecond = 1000;

} // namespace

double residentMegabytes()
{
    QFile statistics("/proc/self/statm");
    statistics.open(QIODevice::ReadOnly);
    // The second field counts resident pages; times the page size and divided by 2^20 it gives
    // megabytes.
    return statistics.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double threadCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * MsPerSecond + double(time.tv_nsec) / NanosecondsPerMs;
}

std::vector<double> runEventLoop(int ms, const std::function<bool()>& done)
{
    std::vector<double> delays;
    QEventLoop loop;
    QElapsedTimer clock;
    double previousMs = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.callOnTimeout([&] {
        const double nowMs = double(clock.nsecsElapsed()) / NanosecondsPerMs;
        // A probe 12 ms after the last one is 12 - 5 = 7 ms late; an early one counts as zero.
        delays.push_back(qMax(0.0, nowMs - std::exchange(previousMs, nowMs) - ProbeIntervalMs));
        // The condition is checked only when the probe fires, so a blocked loop notices it late.
        if (nowMs >= ms || done())
            loop.quit();
    });
    clock.start();
    probe.start(ProbeIntervalMs);
    loop.exec();
    return delays;
}
