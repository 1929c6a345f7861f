#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

/// Hands replies from a connection's worker thread to the thread that waits for them, by id.
class QkivMessageQueue
{
public:
    /// A peer that sends replies nobody takes cannot fill the memory: beyond this the oldest goes.
    static constexpr int MaxMessagesPerId = 256;

    void enqueMessage(int id, const QByteArray& message);
    void clearMessage(int id);

    /// Takes the oldest message of the id, blocking without processing events until there is one.
    /// `ok` is cleared when none came in time or the queue was closed.
    QByteArray waitForMessage(int id, uint timeoutMs, bool* ok = nullptr);

    /// No more messages will come: ends every wait, now and later.
    void close();

private:
    QMutex m_mutex;
    QWaitCondition m_changed;
    QMap<int, QQueue<QByteArray>> m_messages; // holds no empty queue
    bool m_closed = false;
};
