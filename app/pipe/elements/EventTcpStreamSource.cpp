/*
 * Accepts TCP clients and emits each tag event they send into the pipe. start opens the server,
 * newTcpConnection ties each socket's signals to this element and lists it in m_clients, and stop
 * or disconnected releases it again.
 */
#include "EventTcpStreamSource.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

EventTcpStreamSource::EventTcpStreamSource(Pipe* pipe)
    : PipeElement(pipe, "EventTcpStreamSource")
    , m_server(new QTcpServer(this))
{
    registerPort("listenPort");
    connect(m_server, &QTcpServer::newConnection, this, &EventTcpStreamSource::newTcpConnection);
}

bool EventTcpStreamSource::start()
{
    // A server that already listens keeps its port, so a changed listenPort takes effect only
    // after a stop.
    if (m_server->isListening() || m_server->listen(QHostAddress::Any, m_listenPort))
        trc(1, " TCP Server started");
    else
        warning("Could not listen to port " + QString::number(m_listenPort));
    return true;
}

bool EventTcpStreamSource::stop()
{
    // The list is emptied and the signals are cut first; otherwise disconnectFromHost could call
    // disconnected for a client that this loop is already releasing.
    for (QTcpSocket* client : std::exchange(m_clients, {})) {
        client->disconnect(this);
        client->disconnectFromHost();
        client->deleteLater();
    }
    m_server->close();
    trc(1, " TCP Server stopped");
    return true;
}

void EventTcpStreamSource::newTcpConnection()
{
    while (QTcpSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readyRead(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { disconnected(client); });
        m_clients << client;
        trc(1, "New connection from client");
    }
}

void EventTcpStreamSource::readyRead(QTcpSocket* client)
{
    const bool sound = EventStream::readEvents(*client, [this](const TagEvent& event) {
        traceEvent(0, event, " Received tag event -> emitting");
        emit tagEvent(0, event);
    });
    if (!sound) {
        warning("Dropped a client that sent a corrupt event");
        // abort triggers the disconnected signal, whose handler removes the client from the list.
        // deleteLater there keeps the socket alive until this call has returned.
        client->abort();
    }
}

void EventTcpStreamSource::disconnected(QTcpSocket* client)
{
    m_clients.removeOne(client);
    client->deleteLater();
    trc(1, "Socket disconnected");
}
