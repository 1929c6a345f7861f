#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QTcpSocket;

/// The reply to one request, from the moment its request line is in. It hands the body to the socket
/// a chunk at a time, so that a client that reads slowly holds a share of a body rather than a copy,
/// and it gives the client up when the reply makes no progress for too long: when the socket has
/// written nothing and the client's system has acknowledged nothing more.
class HttpReply : public QObject
{
    Q_OBJECT

public:
    /// A child of the socket. The patience runs from now, and again from each write that the
    /// system takes from the socket and from each look that finds more acknowledged.
    HttpReply(QTcpSocket* socket, int patienceMs);

    QTcpSocket* socket() const { return m_socket; }
    /// Writes the head and then the body, and closes the connection behind them.
    void send(const QByteArray& head, const QByteArray& body);

private:
    void writeMore();
    void checkProgress();
    void giveUp();

    QTcpSocket* m_socket;
    int m_patienceMs;
    QTimer m_check{this};
    QElapsedTimer m_sinceProgress;
    QByteArray m_body;
    qint64 m_sent = 0;
    quint64 m_acknowledged = 0; // by the client's system, at the last look
    bool m_writing = false;     // until the socket has been handed the whole body
};
