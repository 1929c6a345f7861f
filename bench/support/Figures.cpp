/*
 * Reduces repeated measurements to their median and prints each figure as a name and a number on a
 * line of its own.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double Figures::median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    // For an even count this is the upper of the middle two; an empty list throws.
    return samples.at(samples.size() / 2);
}

double Figures::medianOf(int runs, const std::function<double()>& measure)
{
    std::vector<double> samples(runs);
    std::generate(samples.begin(), samples.end(), measure);
    return median(samples);
}

void Figures::print(const char* name, double value)
{
    // 123.4 prints as 123, and 12.5 as 12.50.
    const bool whole = value >= 100 || value == std::floor(value);
    std::printf("%s %.*f\n", name, whole ? 0 : 2, value);
    std::fflush(stdout);
}
