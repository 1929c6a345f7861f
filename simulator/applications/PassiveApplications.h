#pragma once

namespace Sim {

class SimulatedDevice;

/// Adds the firmware application that the reader's type word names, if it has commands of its own.
void addPassiveApplication(SimulatedDevice& device);

} // namespace Sim
