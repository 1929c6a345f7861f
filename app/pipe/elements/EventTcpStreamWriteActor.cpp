#include "EventTcpStreamWriteActor.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {

// The input mask invites leading zeros, which QHostAddress would take for octal.
QHostAddress toAddress(QString text)
{
    return QHostAddress(text.remove(QRegularExpression("\\b0+(?=[0-9])")));
}

} // namespace

EventTcpStreamWriteActor::EventTcpStreamWriteActor(Pipe* pipe)
    : PipeElement(pipe, "EventTcpStreamWriteActor")
    , m_socket(new QTcpSocket(this))
{
    registerPropertyEditInformation("serverIP", EditText, QString("000.000.000.000;_"));
    registerPort("serverPort");
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QTcpSocket::connected, this, [this] { trc(1, "TCP Connected"); });
}

bool EventTcpStreamWriteActor::start()
{
    if (hasConnection())
        return true;
    trc(1, "Starting to try to connect TCP...");
    m_socket->abort();
    m_socket->connectToHost(toAddress(m_serverIP), m_serverPort, QIODevice::WriteOnly);
    send(EventStream::markerRecord());
    return true;
}

bool EventTcpStreamWriteActor::stop()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        send(EventStream::markerRecord());
        m_socket->disconnectFromHost();
    } else if (hasConnection()) {
        m_socket->abort();
    }
    return true;
}

bool EventTcpStreamWriteActor::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, " Sending tag event");
    send(EventStream::eventRecord(tag));
    return true;
}

// One that is still being made counts, and its socket keeps the records meanwhile: behind a
// unique filter the first events of a run are the only ones.
bool EventTcpStreamWriteActor::hasConnection() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState ||
           m_socket->state() == QAbstractSocket::ConnectingState;
}

void EventTcpStreamWriteActor::send(const QByteArray& record)
{
    if (!hasConnection())
        return;
    if (m_socket->bytesToWrite() + record.size() > MaxPendingBytes) {
        // Whatever the trace level, or the events of this run would be lost without a word.
        errorAtAnyLevel(QString("The source at %1:%2 reads too slowly; the events are no longer sent to it")
                            .arg(m_serverIP)
                            .arg(m_serverPort));
        m_socket->abort();
        return;
    }
    m_socket->write(record);
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->flush();
}
