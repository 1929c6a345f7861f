#pragma once

#include "QkivTraceModule.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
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
/// clients can neither use up the program's file descriptors nor keep others out; and while all
/// places are taken, one address keeps no more than a browser's share of its older connections.
class HttpDaemon : public QTcpServer, private QkivTraceModule
{
    Q_OBJECT

public:
    /// The request line and the header lines together, in bytes.
    static constexpr int MaxHeadSize = 32 * 1024;
    static constexpr int MaxConnections = 256;
    /// What the system may hold of replies for one connection, in bytes.
    static constexpr int SendBufferSize = 256 * 1024;
    /// While all places are taken, the connections older than PeerShareAgeMs that one address keeps.
    static constexpr int MaxPlacesPerPeer = 32;
    static constexpr int PeerShareAgeMs = 5'000;
    static constexpr int DefaultRequestTimeoutMs = 10'000;
    /// While all places are taken, how long a connection may take to send its whole request.
    static constexpr int FullRequestTimeoutMs = 1'000;
    static constexpr int DefaultReplyTimeoutMs = 30'000;

    /// Listens on all interfaces, on the first free port from the given one up to 65534.
    explicit HttpDaemon(quint16 firstPort, QObject* parent = nullptr);

    /// While paused, new connections are closed at once and no request is read.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    /// How long a new connection may take to send its whole request line and header lines while
    /// there is room; it is closed after that.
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
    /// A connection that has not yet sent its whole request.
    struct Arrival
    {
        QPointer<QTcpSocket> socket;
        QElapsedTimer since;
        QStringList request; // the words of the request line, once it is in
        qint64 headSize = 0; // of the lines read so far
    };

    using Arrivals = std::deque<Arrival>;

    /// A connection, from when it is taken until it is released.
    struct Place
    {
        QPointer<QTcpSocket> socket;
        QHostAddress peer;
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
    void shareOutPlaces();
    void readClient(QTcpSocket* socket);
    /// Ends the reading of a request: its reply starts.
    HttpReply* takeRequest(Arrivals::iterator arrival);
    void answerRequest(Arrivals::iterator arrival);
    void refuseRequest(Arrivals::iterator arrival, const QByteArray& status, const QByteArray& reason);
    void httpGet(HttpReply* answer, const QString& path);
    void reply(HttpReply* answer, const QByteArray& status, const QByteArray& contentType, const QByteArray& body);
    const QByteArray& pageFile(const QString& path);

    bool m_paused = false;
    int m_requestTimeoutMs = DefaultRequestTimeoutMs;
    int m_replyTimeoutMs = DefaultReplyTimeoutMs;
    int m_connections = 0;
    int m_pendingLimit;         // of the server, restored when there is room again
    Arrivals m_arrivals;        // oldest first
    std::deque<Place> m_places; // oldest first
    QTimer m_requestTimer{this};
    QTimer m_shareTimer{this};
    QList<QPointer<HttpReply>> m_waitingForTree;
    // Shared by all replies that send the same document, for as long as one of them lives.
    QByteArray m_tree;
    int m_treeReplies = 0;
    QHash<QString, QByteArray> m_pageFiles; // read once: a reply shares its file with the others
};
