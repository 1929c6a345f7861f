/*
 * Accepts TCP connections but keeps one socket at a time, passing its data on as signals. The
 * client pointer decides everything: while it is set, newcomers are deleted, and dropClient()
 * clears it to make room again.
 */
#include "QkivSingleClientServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

QkivSingleClientServer::QkivSingleClientServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &QkivSingleClientServer::takeConnections);
}

QkivSingleClientServer::~QkivSingleClientServer()
{
    close();
}

bool QkivSingleClientServer::listen(const QHostAddress& address, quint16 port)
{
    close();
    return m_server->listen(address, port);
}

void QkivSingleClientServer::close()
{
    dropClient();
    m_server->close();
}

void QkivSingleClientServer::write(const QByteArray& data)
{
    if (m_client)
        m_client->write(data);
}

void QkivSingleClientServer::takeConnections()
{
    // One newConnection signal may stand for several waiting sockets, so all are taken.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_client) {
            delete socket;
            continue;
        }
        m_client = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { emit received(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            // Dropped first, so that a slot on clientLeft() already sees no client.
            dropClient();
            emit clientLeft();
        });
        emit clientConnected();
    }
}

void QkivSingleClientServer::dropClient()
{
    if (QTcpSocket* client = std::exchange(m_client, nullptr)) {
        // Must precede close(), whose disconnected signal would otherwise emit clientLeft().
        client->disconnect(this);
        client->flush();
        client->close();
        // Deferred, since this may run inside a signal of that very socket.
        client->deleteLater();
    }
}
