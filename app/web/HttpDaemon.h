#pragma once

#include "QkivTraceModule.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

/// Answers GET requests for the web page and for the tree, one request a connection. It never
/// touches the tree and never waits for it: it asks with treeRequested() and replies in sendTree().
class HttpDaemon : public QTcpServer, private QkivTraceModule
{
    Q_OBJECT

public:
    static constexpr int MaxLineSize = 8192;

    /// Listens on all interfaces, on the first free port from the given one up to 65534.
    explicit HttpDaemon(quint16 firstPort, QObject* parent = nullptr);

    /// While paused, new connections are closed at once and no request is read.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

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
    QList<QPointer<QTcpSocket>> m_waitingForTree;
};
