/*
 * Listens on the loopback interface and hands each accepted socket on through connected(), tuned
 * for short delays.
 */
#include "LoopbackLink.h"

#include "SimulatorError.h"

#include <QTcpSocket>

namespace Sim {
namespace {

/// Small, so that a reply never queues behind megabytes of tag events.
constexpr int SendBufferSize = 128 * 1024;

} // namespace

LoopbackLink::LoopbackLink(quint16 port)
    : m_wantedPort(port)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackLink::accept);
}

void LoopbackLink::open()
{
    if (!m_server.listen(QHostAddress::LocalHost, m_wantedPort))
        throw SimulatorError(QString("cannot listen on port %1: %2").arg(m_wantedPort).arg(m_server.errorString()));
}

QString LoopbackLink::address() const
{
    // With a wanted port of 0 the real one is known only after open().
    return QString("%1:%2").arg(m_server.serverAddress().toString()).arg(m_server.serverPort());
}

void LoopbackLink::accept()
{
    // One signal may stand for several waiting hosts, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SendBufferSize);
        emit connected(socket);
    }
}

} // namespace Sim
