#pragma once

#include <functional>
#include <vector>

// What a benchmark can measure of its own process.

double residentMegabytes();
/// The processor time that the calling thread has used since it began.
double threadCpuMs();

/// Runs the event loop for that long, or until the condition holds. Returns by how many
/// milliseconds each of a series of short timers came late.
std::vector<double> runEventLoop(
    int ms, const std::function<bool()>& done = [] { return false; });
