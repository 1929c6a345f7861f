#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// The I²C-to-UART bridge application. It links up with a tag that is in the field, and what is
/// behind that tag echoes the data.
class BridgeApplication : public DeviceFeature
{
public:
    explicit BridgeApplication(SimulatedDevice& device);

    void configure(ScriptFields& fields) override { fields.read("echo", echo); }
    void reset() override { m_exchanging = false; }

    bool isExchanging() const { return m_exchanging; }
    /// Data from the tag to the host.
    void sendData(const QByteArray& data);

    bool echo = true;
    /// What the tag has been sent, chunk by chunk.
    QByteArrayList chunks;

private:
    DeviceReply serveApplication(QkivByteReader& request);
    DeviceReply startExchange(QkivByteReader& request);
    void interrupt(const QkivByteWriter& payload);

    bool m_exchanging = false;
};

} // namespace Sim
