#pragma once

#include "DeviceFeature.h"

namespace Sim {

class ParameterFeature;

/// The parameters of the passive family, with their factory values and first firmware.
class PassiveParameters : public DeviceFeature
{
public:
    explicit PassiveParameters(SimulatedDevice& device);

private:
    void defineSettings();
    void defineProductionData();
    void defineChipReadings();
    Status setAntennaCount(const QByteArray& value);

    ParameterFeature& m_parameters;
};

} // namespace Sim
