/*
 * Solves an error model in which a true reflection G is measured as f11 + f21 * G / (1 - f22 * G),
 * and inverts it for later readings. calibrate gets the three terms for each frequency from
 * standards with G = 0, -1 and 1. calculate relies on those terms and on the record's frequencies,
 * which calibrate leaves as they are.
 */
#include "Calibration.h"

#include <cmath>

namespace Calibration {
namespace {

constexpr double HertzPerMegahertz = 1e6;
constexpr double RoundTripRadians = 12.566370614; // per wavelength of line
constexpr double SpeedOfLight = 299792458;        // m/s
constexpr double LineOhms = 50;
constexpr double NoReflectionDb = -50;

} // namespace

QList<double> frequencyList(double start, double stop, double step)
{
    QList<double> frequencies;
    // The step must be positive, as the loop ends only by passing stop. From 860 to 868 by 2 gives
    // five entries.
    for (double frequency = start; frequency <= stop; frequency += step)
        frequencies.append(frequency);
    return frequencies;
}

Complex calculatef11(const Complex& load, const Complex& /*open*/, const Complex& /*shorted*/)
{
    return load;
}

Complex calculatef22(const Complex& /*load*/, const Complex& open, const Complex& shorted, const Complex& f11)
{
    // Load 0, open 1 and short -0.6 give -0.4 / -1.6 = 0.25, from which calculatef21 gets 0.75 * 1
    // = 0.75.
    return (2 * f11 - open - shorted) / (shorted - open);
}

Complex calculatef21(const Complex& /*load*/, const Complex& open, const Complex& /*shorted*/, const Complex& f11,
                     const Complex& f22)
{
    return (1 - f22) * (open - f11);
}

void calibrate(const Readings& load, const Readings& shorted, const Readings& open, CALIBRATION& record)
{
    record.f11 = record.f21 = record.f22 = Readings(load.size());
    for (int i = 0; i < load.size(); ++i) {
        // The helpers take open before short, unlike this function. f22 needs f11, and f21 needs
        // both, so the order of the three lines matters.
        record.f11[i] = calculatef11(load[i], open[i], shorted[i]);
        record.f22[i] = calculatef22(load[i], open[i], shorted[i], record.f11[i]);
        record.f21[i] = calculatef21(load[i], open[i], shorted[i], record.f11[i], record.f22[i]);
    }
}

Corrected calculate(const CALIBRATION& record, int index, double lineMetres, const Complex& measured)
{
    // The phase gathered on the way there and back: 900 MHz and 0.1 m give about 3.77. Turning the
    // reflection forward by it takes the line out of the result.
    const double angle = record.frequencies[index] * HertzPerMegahertz * RoundTripRadians * lineMetres / SpeedOfLight;
    const Complex difference = measured - record.f11[index];
    const Complex reflection =
        difference / (record.f22[index] * difference + record.f21[index]) * Complex(std::cos(angle), std::sin(angle));
    const double magnitude = reflection.absoluteValue();
    // A reflection of exactly 0 has no finite level in dB, so it gets a fixed one.
    return {reflection, LineOhms * ((1 + reflection) / (1 - reflection)),
            magnitude == 0 ? NoReflectionDb : 20 * std::log10(magnitude), reflection.phase()};
}

} // namespace Calibration
