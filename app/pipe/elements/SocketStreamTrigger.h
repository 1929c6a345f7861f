#pragma once

#include "PipeElement.h"

class QkivSingleClientServer;

/// A TCP server for one client, which starts and stops the elements behind it by sending two words.
/// Tag events pass only between the two.
class SocketStreamTrigger : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(ushort socketPort MEMBER m_socketPort)
    Q_PROPERTY(QString startCondition MEMBER m_startCondition)
    Q_PROPERTY(QString stopCondition MEMBER m_stopCondition)

public:
    Q_INVOKABLE explicit SocketStreamTrigger(Pipe* pipe);

protected:
    bool start() override;
    bool stop() override;
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    void matchWords(const QByteArray& received);

    ushort m_socketPort = 5555;
    QString m_startCondition = "Start";
    QString m_stopCondition = "Stop";
    bool m_pass = false;
    QkivSingleClientServer* const m_server;
    // The latest characters since each word was last found, so that a word may span several reads.
    QString m_startTail;
    QString m_stopTail;
};
