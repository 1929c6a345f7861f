#include "HttpReply.h"

#include <QTcpSocket>

#include <algorithm>

namespace {

// What a client's socket holds of a body beyond what the system has taken.
constexpr qint64 ChunkSize = 64 * 1024;

} // namespace

HttpReply::HttpReply(QTcpSocket* socket, int patienceMs)
    : QObject(socket)
    , m_socket(socket)
{
    m_patience.setSingleShot(true);
    connect(&m_patience, &QTimer::timeout, this, &HttpReply::giveUp);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        m_patience.start();
        writeMore();
    });
    m_patience.start(patienceMs);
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

void HttpReply::giveUp()
{
    m_socket->abort();
    m_socket->deleteLater();
}
