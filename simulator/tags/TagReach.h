#pragma once

#include <QList>

#include <optional>

namespace Sim {

class ScriptFields;

/// How a reader transmits at one moment.
struct RadioConditions
{
    quint8 antenna = 1;
    quint32 frequency = 0; ///< kHz
    quint16 attenuation = 0;
    qint64 timeMs = 0;
};

/// Where, when and how well a tag hears the reader.
struct TagReach
{
    bool present = true;
    QList<quint8> antennas;         ///< empty for all
    int maxAttenuation = 24;        ///< the most at which it answers on its best frequency
    int writeMargin = 3;            ///< steps of power that writing needs beyond reading
    quint32 bestFrequency = 866000; ///< kHz
    double lossPerMhz = 0;          ///< steps lost per MHz away from the best frequency
    int presentMs = 0;              ///< with absentMs: the tag comes and goes in this rhythm
    int absentMs = 0;
    qint64 phaseMs = 0; ///< how far into the rhythm it starts

    /// The steps of attenuation to spare; empty when the tag does not answer.
    std::optional<int> margin(const RadioConditions& conditions) const;
    void configure(ScriptFields& fields);
};

} // namespace Sim
