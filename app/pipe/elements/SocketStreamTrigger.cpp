/*
 * Lets the byte stream of a TCP client open and close the gate for tag events. start() opens the
 * port but returns false; pipeStarted() comes from matchWords() once the start word has arrived.
 * From then until the stop word, handleTagEvent() lets tags through.
 */
#include "SocketStreamTrigger.h"

#include "QkivSingleClientServer.h"

namespace {

bool completesWord(const QString& word, QString& tail, char byte)
{
    // Keeps no more characters than the word has. For "Stop", a read of "xSt" followed by one of
    // "op" leaves the tail "Stop" and matches.
    tail = (tail + QLatin1Char(byte)).right(word.size());
    // Without the first test an empty condition would match at every byte, since its tail is empty
    // too.
    if (word.isEmpty() || tail != word)
        return false;
    // Characters of a found word must not count towards the next match: for the word "aa", the
    // bytes "aaa" match once.
    tail.clear();
    return true;
}

} // namespace

SocketStreamTrigger::SocketStreamTrigger(Pipe* pipe)
    : PipeElement(pipe, "SocketStreamTrigger")
    , m_server(new QkivSingleClientServer(this))
{
    registerPort("socketPort");
    registerPropertyEditInformation("startCondition", EditText, QString());
    registerPropertyEditInformation("stopCondition", EditText, QString());
    connect(m_server, &QkivSingleClientServer::received, this, &SocketStreamTrigger::matchWords);
    connect(m_server, &QkivSingleClientServer::clientConnected, this, [this] { trc(1, "New connection from client"); });
    connect(m_server, &QkivSingleClientServer::clientLeft, this, [this] { trc(1, "Socket disconnected"); });
}

bool SocketStreamTrigger::start()
{
    m_startTail.clear();
    m_stopTail.clear();
    m_pass = false;
    m_server->listen(QHostAddress::Any, m_socketPort);
    return false;
}

bool SocketStreamTrigger::stop()
{
    m_server->close();
    return true;
}

bool SocketStreamTrigger::handleTagEvent(uint&, TagEvent&)
{
    return m_pass;
}

void SocketStreamTrigger::matchWords(const QByteArray& received)
{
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
