#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QTcpSocket;

/// The reply to one request, from the moment its request is in. It hands the body to the socket a
/// chunk at a time, so that a client that reads slowly holds a share of a body rather than a copy,
/// and it gives the client up when the reply makes no progress for too long: when the socket has
/// written nothing and the client's system has acknowledged nothing more. Behind the reply it ends
/// its side of the connection and reads on until the client has taken all and closes too, so that
/// what the client still sends cannot make the end a reset that would cost the client its reply.
class HttpReply : public QObject
{
    Q_OBJECT

public:
    /// How long the connection stays open once the client's system has acknowledged the whole
    /// reply, for the client to close it.
    static constexpr int LingerMs = 1'000;

    /// A child of the socket. The patience runs from now, and again from each write that the
    /// system takes from the socket and from each look that finds more acknowledged.
    HttpReply(QTcpSocket* socket, int patienceMs);

    QTcpSocket* socket() const { return m_socket; }
    /// Writes the head and then the body, and ends the connection behind them.
    void send(const QByteArray& head, const QByteArray& body);

    /// Ends a connection with a reset, so that its client cannot take the part of a reply that it
    /// has for the whole, and so that the system holds nothing more for it.
    static void reset(QTcpSocket* socket);

private:
    enum class Stage {
        Waiting, // for the body
        Writing, // until the socket has handed the whole reply to the system
        Ending,  // until the client has taken it all and closed, or the linger is over
    };

    void writeMore();
    void endSending();
    void checkProgress();

    QTcpSocket* m_socket;
    int m_patienceMs;
    Stage m_stage = Stage::Waiting;
    QTimer m_check{this};
    QElapsedTimer m_sinceProgress;
    QElapsedTimer m_sinceTaken; // from when the client's system had acknowledged all
    QByteArray m_body;
    qint64 m_sent = 0;
    quint64 m_acknowledged = 0; // by the client's system, at the last look
};
