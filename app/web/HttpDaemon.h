#pragma once

#include "QkivTraceModule.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <deque>

class HttpReply;

/// Answers GET requests for the web page and for the tree, one request a connection. It never
/// touches the tree and never waits for it: it asks with treeRequested() and replies in sendTree().
/// At its bound of connections it takes no more, and the system holds the new ones until there is
/// room. A client that is slow to ask, or that does not take its reply, is let go, so that idle
/// clients can neither use up the program's file descriptors nor keep others out.
class HttpDaemon : public QTcpServer, private QkivTraceModule
{
    Q_OBJECT

public:
    static constexpr int MaxLineSize = 8192;
    static constexpr int MaxConnections = 256;
    static constexpr int DefaultRequestTimeoutMs = 10'000;
    /// While all places are taken, how long a connection may take to send its whole request line.
    static constexpr int FullRequestTimeoutMs = 1'000;
    static constexpr int DefaultReplyTimeoutMs = 30'000;

    /// Listens on all interfaces, on the first free port from the given one up to 65534.
    explicit HttpDaemon(quint16 firstPort, QObject* parent = nullptr);

    /// While paused, new connections are closed at once and no request is read.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    /// How long a new connection may take to send its whole request line while there is room; it
    /// is closed after that.
    void setRequestTimeout(int ms);
    /// How long a reply may make no progress, because the client takes nothing, before the
    /// connection is closed.
    void setReplyTimeout(int ms) { m_replyTimeoutMs = ms; }

public slots:
    void sendTree(const QString& document);

signals:
    void treeRequested();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    /// A connection that has not yet sent its whole request line.
    struct Arrival
    {
        QPointer<QTcpSocket> socket;
        QElapsedTimer since;
    };

    bool isFull() const { return m_connections >= MaxConnections; }
    /// How long a connection may take to send its whole request line now.
    int requestLimitMs() const
    {
        return isFull() ? std::min(FullRequestTimeoutMs, m_requestTimeoutMs) : m_requestTimeoutMs;
    }
    void clientGone();
    void armRequestTimer();
    void letGoOfSilentClients();
    void readClient(QTcpSocket* socket);
    void httpGet(HttpReply* answer, const QString& path);
    void reply(HttpReply* answer, const QByteArray& status, const QByteArray& contentType, const QByteArray& body);
    const QByteArray& pageFile(const QString& path);

    bool m_paused = false;
    int m_requestTimeoutMs = DefaultRequestTimeoutMs;
    int m_replyTimeoutMs = DefaultReplyTimeoutMs;
    int m_connections = 0;
    int m_pendingLimit;             // of the server, restored when there is room again
    std::deque<Arrival> m_arrivals; // oldest first
    QTimer m_requestTimer{this};
    QList<QPointer<HttpReply>> m_waitingForTree;
    // Shared by all replies that send the same document, for as long as one of them lives.
    QByteArray m_tree;
    int m_treeReplies = 0;
    QHash<QString, QByteArray> m_pageFiles; // read once: a reply shares its file with the others
};
