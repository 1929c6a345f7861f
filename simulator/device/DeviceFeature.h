#pragma once

#include "SimulatedDevice.h"

namespace Sim {

/// One thing that a simulated reader can do. Its constructor registers its protocol commands,
/// parameters and console commands with the device; FeatureList.cpp says which readers have it.
/// It lives in the device's thread.
class DeviceFeature
{
public:
    explicit DeviceFeature(SimulatedDevice& device)
        : m_device(device)
    {
    }
    virtual ~DeviceFeature() = default;
    Q_DISABLE_COPY_MOVE(DeviceFeature)

    /// Takes its own keys from a reader in the scenario, or from the console's `set`.
    virtual void configure(ScriptFields&) {}
    /// Forgets what a restart loses.
    virtual void reset() {}
    /// Appends its lines to the console's `state`.
    virtual void describe(QStringList&) const {}

protected:
    SimulatedDevice& device() const { return m_device; }
    DeviceIdentity& identity() const { return m_device.identity(); }
    DeviceSettings& settings() const { return m_device.memory().current; }

    /// Lets a member function serve a command.
    template <typename Feature>
    void serve(Command command, DeviceReply (Feature::*handler)(QkivByteReader&), quint16 sinceKernel = 0)
    {
        auto* feature = static_cast<Feature*>(this);
        m_device.onCommand(
            command, [=](QkivByteReader& request) { return (feature->*handler)(request); }, sinceKernel);
    }

private:
    SimulatedDevice& m_device;
};

} // namespace Sim
