/*
 * Decides whether a tag answers under given radio conditions and with how many steps to spare,
 * from values that a script can replace one by one.
 */
#include "TagReach.h"

#include "DeviceIdentity.h"
#include "ScriptFields.h"

#include <cmath>

namespace Sim {

std::optional<int> TagReach::margin(const RadioConditions& conditions) const
{
    constexpr double KhzPerMhz = 1000;
    if (!present || (!antennas.isEmpty() && !antennas.contains(conditions.antenna)))
        return std::nullopt;
    // With 300 ms present and 200 absent, time 350 falls in the gap. Testing `absentMs` first also
    // keeps the divisor above zero for the defaults.
    if (absentMs > 0 && (conditions.timeMs + phaseMs) % (qint64{presentMs} + absentMs) >= presentMs)
        return std::nullopt;

    const double detuningMhz = std::abs(static_cast<double>(conditions.frequency) - bestFrequency) / KhzPerMhz;
    // 24 steps less attenuation 10 and 2 MHz at 0.5 leave 13; exactly 0 still answers.
    const double spare = maxAttenuation - conditions.attenuation - std::abs(lossPerMhz) * detuningMhz;
    return spare < 0 ? std::nullopt : std::optional(static_cast<int>(spare));
}

void TagReach::configure(ScriptFields& fields)
{
    fields.read("present", present);
    if (const auto list = fields.take("antennas")) {
        antennas.clear();
        for (const ScriptValue& antenna : list->items())
            antennas.append(static_cast<quint8>(antenna.integer(1, DeviceIdentity::MaxAntennas)));
    }
    fields.read("maxAttenuation", maxAttenuation);
    fields.read("writeMargin", writeMargin);
    fields.read("bestFrequency", bestFrequency);
    fields.read("lossPerMhz", lossPerMhz);
    fields.read("presentMs", presentMs);
    fields.read("absentMs", absentMs);
    if (const auto phase = fields.take("phaseMs"))
        phaseMs = phase->as<int>();
}

} // namespace Sim
