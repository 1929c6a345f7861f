#pragma once

#include "DeviceFeature.h"

#include <QTimer>

namespace Sim {

/// The I²C-to-UART bridge application. It links up with a tag that is in the field, and what is
/// behind that tag echoes the data. It may also send a stream of its own, as a toy does.
class BridgeApplication : public DeviceFeature
{
public:
    explicit BridgeApplication(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void reset() override;

    bool isExchanging() const { return m_exchanging; }
    /// Data from the tag to the host.
    void sendData(const QByteArray& data);

    bool echo = true;
    /// The chunks that a linked tag sends by itself, one per interval and over and over.
    QByteArrayList stream;
    int streamIntervalMs = 100;
    /// What the tag has been sent, chunk by chunk.
    QByteArrayList chunks;

private:
    DeviceReply serveApplication(QkivByteReader& request);
    DeviceReply startExchange(QkivByteReader& request);
    void sendStreamChunk();
    void interrupt(const QkivByteWriter& payload);

    bool m_exchanging = false;
    QTimer m_streamTimer;
    int m_streamPosition = 0;
};

} // namespace Sim
