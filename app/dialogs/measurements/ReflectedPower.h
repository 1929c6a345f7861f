#pragma once

#include <QString>

#include <optional>

class QkivKivVornReader;

/// One reading of a passive reader's reflected-power detector.
struct ReflectedPower
{
    /// Empty if the reader does not deliver one.
    static std::optional<ReflectedPower> measure(QkivKivVornReader& reader, quint32 frequencyKHz, ushort timeMs);

    /// In dB. A gain of 0 gives no level.
    std::optional<double> level() const;
    /// The level of no reflection at this gain.
    std::optional<double> lowestLevel() const { return ReflectedPower{0, 0, gain}.level(); }
    /// From 0 up to 360.
    double phaseDegrees() const;
    QString statusLine(const QString& frequency) const;

    int i = 0;
    int q = 0;
    int gain = 0;
};
