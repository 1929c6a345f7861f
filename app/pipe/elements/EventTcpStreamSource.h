#pragma once

#include "EventStream.h"
#include "PipeElement.h"

class QTcpServer;
class QTcpSocket;

/// A TCP server that brings the tag events of any number of stream writers into its pipe.
class EventTcpStreamSource : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(ushort listenPort MEMBER m_listenPort)

public:
    Q_INVOKABLE explicit EventTcpStreamSource(Pipe* pipe);

protected:
    bool start() override;
    bool stop() override;

private:
    void newTcpConnection();
    void readyRead(QTcpSocket* client);
    void disconnected(QTcpSocket* client);

    ushort m_listenPort = EventStream::DefaultPort;
    QTcpServer* const m_server;
    QList<QTcpSocket*> m_clients;
};
