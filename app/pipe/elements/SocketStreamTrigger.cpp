#include "SocketStreamTrigger.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace {

bool completesWord(const QString& word, QString& tail, char byte)
{
    tail = (tail + QLatin1Char(byte)).right(word.size());
    if (word.isEmpty() || tail != word)
        return false;
    tail.clear();
    return true;
}

} // namespace

SocketStreamTrigger::SocketStreamTrigger(Pipe* pipe)
    : PipeElement(pipe, "SocketStreamTrigger")
    , m_server(new QTcpServer(this))
{
    registerPort("socketPort");
    registerPropertyEditInformation("startCondition", EditText, QString());
    registerPropertyEditInformation("stopCondition", EditText, QString());
    connect(m_server, &QTcpServer::newConnection, this, &SocketStreamTrigger::newTcpConnection);
}

bool SocketStreamTrigger::start()
{
    stop();
    m_startTail.clear();
    m_stopTail.clear();
    m_pass = false;
    m_server->listen(QHostAddress::Any, m_socketPort);
    return false;
}

bool SocketStreamTrigger::stop()
{
    dropClient();
    m_server->close();
    return true;
}

bool SocketStreamTrigger::handleTagEvent(uint&, TagEvent&)
{
    return m_pass;
}

void SocketStreamTrigger::newTcpConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_client) {
            delete socket;
            continue;
        }
        m_client = socket;
        connect(socket, &QTcpSocket::readyRead, this, &SocketStreamTrigger::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &SocketStreamTrigger::disconnected);
        trc(1, "New connection from client");
    }
}

void SocketStreamTrigger::readyRead()
{
    const QByteArray received = m_client->readAll();
    trc(5, [&] { return " Read: " + QString::fromLatin1(received.constData()); });
    for (const char byte : received) {
        if (completesWord(m_startCondition, m_startTail, byte)) {
            trc(1, "Detected start signal, emitting pipeStarted()");
            emit pipeStarted();
            m_pass = true;
        }
        if (completesWord(m_stopCondition, m_stopTail, byte)) {
            trc(1, "Detected stop signal, emitting pipeStopped()");
            emit pipeStopped();
            m_pass = false;
        }
    }
}

void SocketStreamTrigger::disconnected()
{
    dropClient();
    trc(1, "Socket disconnected");
}

void SocketStreamTrigger::dropClient()
{
    if (QTcpSocket* client = std::exchange(m_client, nullptr)) {
        client->disconnect(this);
        client->close();
        client->deleteLater();
    }
}
