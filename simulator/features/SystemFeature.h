#pragma once

#include "DeviceFeature.h"

#include <QTimer>

namespace Sim {

/// Heartbeat, host interface, saving and restoring the settings, reboot and system switch.
class SystemFeature : public DeviceFeature
{
public:
    explicit SystemFeature(SimulatedDevice& device);

    void reset() override { m_heartbeat.stop(); }
    void describe(QStringList& lines) const override;

    /// 0 while the heartbeat is off.
    int heartbeatMs() const { return m_heartbeat.isActive() ? m_heartbeat.interval() : 0; }

private:
    DeviceReply setHeartbeat(QkivByteReader& request);
    DeviceReply setHostInterface(QkivByteReader& request);
    DeviceReply setBaudRate(QkivByteReader& request);
    DeviceReply restoreFactorySettings();
    DeviceReply restartInto(QkivGlobal::ReaderSystem system);

    QTimer m_heartbeat;
};

} // namespace Sim
