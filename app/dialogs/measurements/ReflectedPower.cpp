/*
 * Turns a reading of two signed components and a gain into a level, from their magnitude, and a
 * phase, from their angle.
 */
#include "ReflectedPower.h"

#include "QkivKivVornReader.h"

#include <QtMath>

std::optional<ReflectedPower> ReflectedPower::measure(QkivKivVornReader& reader, quint32 frequencyKHz, ushort timeMs)
{
    char i = 0;
    char q = 0;
    uchar gain = 0;
    if (reader.measureReflectedPower(frequencyKHz, timeMs, i, q, gain) != QkivGlobal::RES_OK)
        return std::nullopt;
    // Plain char is unsigned on some platforms; through qint8 the byte 0xFF becomes -1 on all of
    // them.
    return ReflectedPower{static_cast<qint8>(i), static_cast<qint8>(q), gain};
}

std::optional<double> ReflectedPower::level() const
{
    constexpr double SmallestMagnitude = 0.5; // half a step of the detector
    if (gain == 0)
        return std::nullopt;
    // For i = 3, q = 4 and gain 5 this is 0 dB. For i = q = 0 the floor gives -20 dB at that gain
    // instead of minus infinity.
    return 20 * std::log10(std::max(std::hypot(i, q), SmallestMagnitude) / gain);
}

double ReflectedPower::phaseDegrees() const
{
    const double degrees = qRadiansToDegrees(std::atan2(q, i));
    // atan2 gives -180 to 180 degrees, so i = 0, q = -1 comes as -90 and leaves as 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

QString ReflectedPower::statusLine(const QString& frequency) const
{
    return QString("-- Measured for frequency %1 the values %2, %3 with G=%4 --")
        .arg(frequency)
        .arg(i)
        .arg(q)
        .arg(gain);
}
