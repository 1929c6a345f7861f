#pragma once

#include "Gen2Chip.h"
#include "ValueSeries.h"

#include <optional>

namespace Sim {

/// The EM4325 with its temperature sensor.
class Em4325Chip : public Gen2Chip
{
public:
    Em4325Chip();
    std::unique_ptr<TagChip> clone() const override { return std::make_unique<Em4325Chip>(*this); }
    void configure(ScriptFields& fields) override;

    DeviceReply airCommand(Kiv::AirCommand command, const QByteArray& bits, const QByteArray& password) override;

    double temperature = 21.5;        ///< °C
    ValueSeries<double> temperatures; ///< one for each new sample
    quint32 utc = 0;

private:
    std::optional<double> m_lastSample;
};

} // namespace Sim
