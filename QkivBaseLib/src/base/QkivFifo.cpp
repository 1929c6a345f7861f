/*
 * Passes bytes between threads under one mutex and signals only the changes from empty to filled
 * and from open to closed.
 */
#include "QkivFifo.h"

#include <utility>

bool QkivFifo::write(const QByteArray& data)
{
    QMutexLocker lock(&m_mutex);
    // Subtracting from Capacity avoids the overflow that adding the two sizes could cause.
    if (!m_open || data.size() > Capacity - m_bytes.size())
        return false;
    const bool wasEmpty = m_bytes.isEmpty();
    m_bytes.append(data);
    // Directly connected slots run inside the emit and may call back into the FIFO, which would
    // deadlock on a held mutex.
    lock.unlock();

    if (wasEmpty && !data.isEmpty())
        emit filled();
    return true;
}

QByteArray QkivFifo::read(qint64 maxSize)
{
    QMutexLocker lock(&m_mutex);
    if (maxSize >= m_bytes.size())
        return std::exchange(m_bytes, {});
    const QByteArray head = m_bytes.left(static_cast<int>(maxSize));
    m_bytes.remove(0, head.size());
    return head;
}

int QkivFifo::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes.size();
}

void QkivFifo::close()
{
    QMutexLocker lock(&m_mutex);
    const bool wasOpen = std::exchange(m_open, false);
    lock.unlock();

    if (wasOpen)
        emit closed();
}

bool QkivFifo::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}
