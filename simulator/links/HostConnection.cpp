/*
 * Wraps one host's stream: it passes on incoming bytes, limits the outgoing backlog and ends the
 * connection once. close() serves both sides: it emits closed(), flushes, and leaves the deletion
 * to the event loop. Deletion without close() still flushes, as m_open is then true.
 */
#include "HostConnection.h"

#include "QkivDevices.h"

namespace Sim {
namespace {

constexpr qint64 CongestedBacklog = 64 * 1024;
constexpr qint64 MaxBacklog = 16 * 1024 * 1024;

} // namespace

HostConnection::HostConnection(QIODevice* stream, QObject* parent)
    : QObject(parent)
    , m_stream(stream)
{
    stream->setParent(this);
    connect(stream, &QIODevice::readyRead, this, &HostConnection::readyRead);
    // Queued, so that the host's last request is still served.
    connect(stream, &QIODevice::readChannelFinished, this, &HostConnection::close, Qt::QueuedConnection);
}

HostConnection::~HostConnection()
{
    if (m_open)
        QkivDevices::flush(*m_stream);
}

QByteArray HostConnection::readAll()
{
    return m_stream->isReadable() ? m_stream->readAll() : QByteArray();
}

void HostConnection::write(const QByteArray& bytes)
{
    if (m_stream->isWritable() && m_stream->bytesToWrite() < MaxBacklog)
        m_stream->write(bytes);
}

bool HostConnection::isCongested() const
{
    return m_stream->bytesToWrite() >= CongestedBacklog;
}

void HostConnection::close()
{
    // Closing the stream may bring another call of close(); the flag lets just the first through.
    if (!std::exchange(m_open, false))
        return;
    emit closed();
    QkivDevices::flush(*m_stream);
    m_stream->close();
    deleteLater();
}

} // namespace Sim
