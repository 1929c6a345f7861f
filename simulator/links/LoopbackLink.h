#pragma once

#include "DeviceLink.h"

#include <QTcpServer>

namespace Sim {

/// A TCP port on the loopback interface, which several hosts may use at once.
class LoopbackLink : public DeviceLink
{
public:
    /// Port 0 takes a free one.
    explicit LoopbackLink(quint16 port);

    void open() override;
    QString address() const override;

private:
    void accept();

    quint16 m_wantedPort;
    QTcpServer m_server;
};

} // namespace Sim
