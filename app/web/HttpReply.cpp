#include "HttpReply.h"

#include <QTcpSocket>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>

namespace {

// What a client's socket holds of a body beyond what the system has taken.
constexpr qint64 ChunkSize = 64 * 1024;
// How often, as a share of the patience, a reply looks at what the client's system acknowledged.
constexpr int ChecksPerPatience = 10;

/// What the client's system has acknowledged on the connection. It grows whenever the client reads
/// enough to open its window, also while the system's send buffer is too full to take more from the
/// socket, which then reports no write; 0 when the system cannot tell.
quint64 acknowledgedBytes(const QTcpSocket& socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return 0;
    return info.tcpi_bytes_acked;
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
    m_writing = true;
    m_socket->write(head);
    m_body = body;
    writeMore();
}

void HttpReply::writeMore()
{
    while (m_writing && m_sent < m_body.size() && m_socket->bytesToWrite() < ChunkSize) {
        const qint64 written =
            m_socket->write(m_body.constData() + m_sent, std::min(ChunkSize, m_body.size() - m_sent));
        if (written <= 0)
            return;
        m_sent += written;
    }
    if (!m_writing || m_sent < m_body.size())
        return;
    m_writing = false;
    m_body.clear(); // the socket holds the rest
    m_socket->flush();
    m_socket->disconnectFromHost();
}

void HttpReply::checkProgress()
{
    const quint64 acknowledged = acknowledgedBytes(*m_socket);
    if (acknowledged > m_acknowledged) {
        m_acknowledged = acknowledged;
        m_sinceProgress.start();
    } else if (m_sinceProgress.elapsed() >= m_patienceMs) {
        giveUp();
    }
}

void HttpReply::giveUp()
{
    // A reset rather than an ordinary end: without a length in the head, the client would take the
    // part it has for the whole reply, and the system would go on holding the rest for it.
    const linger reset{1, 0};
    ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    m_socket->abort();
    m_socket->deleteLater();
}
