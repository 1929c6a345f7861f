#pragma once

#include "Gen2Chip.h"
#include "ValueSeries.h"

namespace Sim {

/// The SL900A, all of whose sensors give the same reading.
class Sl900aChip : public Gen2Chip
{
public:
    Sl900aChip();
    std::unique_ptr<TagChip> clone() const override { return std::make_unique<Sl900aChip>(*this); }
    void configure(ScriptFields& fields) override;

    DeviceReply airCommand(Kiv::AirCommand command, const QByteArray& bits, const QByteArray& password) override;

    quint16 sensorValue = 600; ///< 10 bits; as a temperature, 0.18 °C a step from -89.3 °C
    quint8 range = 0;          ///< 5 bits
    bool rangeError = false;
    ValueSeries<quint16> sensorValues; ///< one for each reading
};

} // namespace Sim
