#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// The direct-mode application of an active reader. All such readers of one process share the air:
/// what one sends, each of the others reports while it scans. A reader's MAC address is its serial number.
class DirectModeApplication : public DeviceFeature
{
public:
    struct MacFrame
    {
        QByteArray source;
        QByteArray destination;
        quint8 type = 0;
        QByteArray data;
    };

    explicit DirectModeApplication(SimulatedDevice& device);
    ~DirectModeApplication() override;

    /// Reports the frame as a radio frame and as a MAC message, as if it had come over the air.
    void hear(const MacFrame& frame);

private:
    DeviceReply send(QkivByteReader& request);
    QByteArray address() const;

    quint8 m_frameCount = 0;
};

} // namespace Sim
