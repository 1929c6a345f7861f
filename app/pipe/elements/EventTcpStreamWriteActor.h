#pragma once

#include "EventStream.h"
#include "PipeElement.h"

class QTcpSocket;

/// Sends every passing tag event to an EventTcpStreamSource. Without a connection the events only pass.
/// A source that takes too long to read is let go, so that the events waiting for it stay bounded.
class EventTcpStreamWriteActor : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(QString serverIP MEMBER m_serverIP)
    Q_PROPERTY(ushort serverPort MEMBER m_serverPort)

public:
    /// What may wait for the source before it is let go.
    static constexpr qint64 MaxPendingBytes = 4 * 1024 * 1024;

    Q_INVOKABLE explicit EventTcpStreamWriteActor(Pipe* pipe);

protected:
    bool start() override;
    bool stop() override;
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    bool hasConnection() const;
    void send(const QByteArray& record);

    QString m_serverIP = "127.0.0.1";
    ushort m_serverPort = EventStream::DefaultPort;
    QTcpSocket* const m_socket;
};
