/*
 * Keeps a bounded queue of messages per id and lets threads block until one arrives for theirs.
 */
#include "QkivMessageQueue.h"

#include <QDeadlineTimer>

void QkivMessageQueue::enqueMessage(int id, const QByteArray& message)
{
    {
        QMutexLocker lock(&m_mutex);
        QQueue<QByteArray>& queue = m_messages[id];
        if (queue.size() == MaxMessagesPerId)
            queue.dequeue();
        queue.enqueue(message);
    }
    // Waiters for all ids share this condition; waking just one could pick the wrong thread.
    m_changed.wakeAll();
}

void QkivMessageQueue::clearMessage(int id)
{
    QMutexLocker lock(&m_mutex);
    m_messages.remove(id);
}

QByteArray QkivMessageQueue::waitForMessage(int id, uint timeoutMs, bool* ok)
{
    // One deadline for the whole wait, so messages for other ids do not prolong it.
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QMutexLocker lock(&m_mutex);
    while (!m_messages.contains(id) && !m_closed && !deadline.hasExpired())
        m_changed.wait(&m_mutex, deadline);

    const auto queue = m_messages.find(id);
    if (ok)
        *ok = queue != m_messages.end();
    if (queue == m_messages.end())
        return {};
    const QByteArray message = queue->dequeue();
    // waitForMessage() takes the presence of an id to mean that a message is there.
    if (queue->isEmpty())
        m_messages.erase(queue);
    return message;
}

void QkivMessageQueue::close()
{
    QMutexLocker lock(&m_mutex);
    m_closed = true;
    m_changed.wakeAll();
}
