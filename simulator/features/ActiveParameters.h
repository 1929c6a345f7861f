#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// The parameters of the active family, with their factory values.
class ActiveParameters : public DeviceFeature
{
public:
    explicit ActiveParameters(SimulatedDevice& device);
};

} // namespace Sim
