#pragma once

#include <QHostAddress>
#include <QObject>

class QTcpServer;
class QTcpSocket;

/// A TCP server for one client at a time. Whoever connects meanwhile is turned away at once.
class QkivSingleClientServer : public QObject
{
    Q_OBJECT

public:
    explicit QkivSingleClientServer(QObject* parent = nullptr);
    ~QkivSingleClientServer() override;

    /// Closes first.
    bool listen(const QHostAddress& address, quint16 port);
    /// Frees the port and drops the client, without emitting clientLeft().
    void close();

    bool hasClient() const { return m_client != nullptr; }
    /// Does nothing without a client.
    void write(const QByteArray& data);

signals:
    void clientConnected();
    void received(const QByteArray& data);
    void clientLeft();

private:
    void takeConnections();
    void dropClient();

    QTcpServer* const m_server;
    QTcpSocket* m_client = nullptr;
};
