#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// Lets scenario and console reach the device's core: faults, link, restart, state and log.
class ControlFeature : public DeviceFeature
{
public:
    explicit ControlFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void describe(QStringList& lines) const override;

private:
    void printLog(ScriptFields& arguments, QStringList& output) const;
};

} // namespace Sim
