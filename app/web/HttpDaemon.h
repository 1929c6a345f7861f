#pragma once

#include "QkivTraceModule.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

/// Answers GET requests for the web page and for the tree, one request a connection. It never
/// touches the tree and never waits for it: it asks with treeRequested() and replies in sendTree().
/// A client that is slow to ask, or one too many, is let go, so that idle clients cannot use up the
/// program's file descriptors.
class HttpDaemon : public QTcpServer, private QkivTraceModule
{
    Q_OBJECT

public:
    static constexpr int MaxLineSize = 8192;
    static constexpr int MaxConnections = 256;
    static constexpr int DefaultRequestTimeoutMs = 10'000;

    /// Listens on all interfaces, on the first free port from the given one up to 65534.
    explicit HttpDaemon(quint16 firstPort, QObject* parent = nullptr);

    /// While paused, new connections are closed at once and no request is read.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    /// How long a new connection may take to send its whole request line; it is closed after that.
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }

public slots:
    void sendTree(const QString& document);

signals:
    void treeRequested();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readClient(QTcpSocket* socket);
    void httpGet(QTcpSocket* socket, const QString& path);
    void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& contentType, const QByteArray& body);

    bool m_paused = false;
    int m_requestTimeoutMs = DefaultRequestTimeoutMs;
    int m_connections = 0;
    QList<QPointer<QTcpSocket>> m_waitingForTree;
};
