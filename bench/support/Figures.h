#pragma once

#include <functional>
#include <vector>

/// How a benchmark arrives at its figures and prints them.
namespace Figures {

double median(std::vector<double> samples);
double medianOf(int runs, const std::function<double()>& measure);
void print(const char* name, double value);

} // namespace Figures
