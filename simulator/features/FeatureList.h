#pragma once

namespace Sim {

class SimulatedDevice;

/// Gives a device the features that belong to its identity.
void addFeatures(SimulatedDevice& device);

} // namespace Sim
