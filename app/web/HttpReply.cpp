#include "HttpReply.h"

#include <QTcpSocket>

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>

namespace {

// What a client's socket holds of a body beyond what the system has taken.
constexpr qint64 ChunkSize = 64 * 1024;
// How often, as a share of the patience, a reply looks at what the client's system acknowledged.
constexpr int ChecksPerPatience = 10;
// How often an ending connection looks whether the client's system has acknowledged all, in ms.
constexpr int EndingCheckMs = 100;

int descriptorOf(const QTcpSocket& socket)
{
    return static_cast<int>(socket.socketDescriptor());
}

/// What the client's system has acknowledged on the connection. It grows whenever the client reads
/// enough to open its window, also while the system's send buffer is too full to take more from the
/// socket, which then reports no write; 0 when the system cannot tell.
quint64 acknowledgedBytes(const QTcpSocket& socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    const int descriptor = descriptorOf(socket);
    if (descriptor < 0 || ::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return 0;
    return info.tcpi_bytes_acked;
}

/// What the system holds for the client and the client's system has not acknowledged yet, the end
/// of the connection included; 0 when the system cannot tell.
int unacknowledgedBytes(const QTcpSocket& socket)
{
    int bytes = 0;
    const int descriptor = descriptorOf(socket);
    return descriptor >= 0 && ::ioctl(descriptor, SIOCOUTQ, &bytes) == 0 ? bytes : 0;
}

} // namespace

HttpReply::HttpReply(QTcpSocket* socket, int patienceMs)
    : QObject(socket)
    , m_socket(socket)
    , m_patienceMs(patienceMs)
{
    connect(&m_check, &QTimer::timeout, this, &HttpReply::checkProgress);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        m_acknowledged = acknowledgedBytes(*m_socket);
        m_sinceProgress.start();
        writeMore();
    });
    m_sinceProgress.start();
    m_check.start(std::max(1, patienceMs / ChecksPerPatience));
}

void HttpReply::send(const QByteArray& head, const QByteArray& body)
{
    m_stage = Stage::Writing;
    m_socket->write(head);
    m_body = body;
    writeMore();
}

void HttpReply::reset(QTcpSocket* socket)
{
    const linger reset{1, 0};
    ::setsockopt(descriptorOf(*socket), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    socket->abort();
    socket->deleteLater();
}

void HttpReply::writeMore()
{
    if (m_stage != Stage::Writing)
        return;
    while (m_sent < m_body.size() && m_socket->bytesToWrite() < ChunkSize) {
        const qint64 written =
            m_socket->write(m_body.constData() + m_sent, std::min(ChunkSize, m_body.size() - m_sent));
        if (written <= 0)
            return;
        m_sent += written;
    }
    if (m_sent < m_body.size())
        return;
    m_body.clear(); // the socket holds the rest
    m_socket->flush();
    if (m_socket->bytesToWrite() == 0)
        endSending();
}

void HttpReply::endSending()
{
    m_stage = Stage::Ending;
    // The client reads the reply up to this end; the connection stays open for reading.
    ::shutdown(descriptorOf(*m_socket), SHUT_WR);
    m_check.start(EndingCheckMs);
}

void HttpReply::checkProgress()
{
    if (m_stage == Stage::Ending && unacknowledgedBytes(*m_socket) == 0) {
        if (!m_sinceTaken.isValid()) {
            m_sinceTaken.start();
        } else if (m_sinceTaken.elapsed() >= LingerMs) {
            m_socket->abort();
            m_socket->deleteLater();
        }
        return;
    }
    const quint64 acknowledged = acknowledgedBytes(*m_socket);
    if (acknowledged > m_acknowledged) {
        m_acknowledged = acknowledged;
        m_sinceProgress.start();
    } else if (m_sinceProgress.elapsed() >= m_patienceMs) {
        // Without a length in the head, the client would take the part it has for the whole reply.
        reset(m_socket);
    }
}
