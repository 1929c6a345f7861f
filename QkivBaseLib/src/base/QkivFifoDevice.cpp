/*
 * Presents a FIFO filled by another thread as a sequential QIODevice. Bytes move from the FIFO to
 * m_received, either when its signal arrives or when somebody reads, and go to the reader from
 * there.
 */
#include "QkivFifoDevice.h"

#include <algorithm>

QkivFifoDevice::QkivFifoDevice(std::shared_ptr<QkivFifo> input)
    : m_input(std::move(input))
{
    QIODevice::open(ReadWrite | Unbuffered);
    // Queued, so that the slot runs in the device's thread although the writing thread emits.
    connect(m_input.get(), &QkivFifo::filled, this, &QkivFifoDevice::takeInput, Qt::QueuedConnection);
    connect(m_input.get(), &QkivFifo::closed, this, &QIODevice::readChannelFinished, Qt::QueuedConnection);
}

qint64 QkivFifoDevice::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + m_received.size() + m_input->size();
}

qint64 QkivFifoDevice::readData(char* data, qint64 maxSize)
{
    m_received.append(m_input->read());
    const int count = static_cast<int>(std::min<qint64>(maxSize, m_received.size()));
    std::copy_n(m_received.constData(), count, data);
    m_received.remove(0, count);
    return count;
}

// Empties the FIFO even when the receiver leaves bytes unread, so that the next write is announced.
void QkivFifoDevice::takeInput()
{
    m_received.append(m_input->read());
    // The queued call may come after closing, or after a read has already taken everything.
    if (isOpen() && !m_received.isEmpty())
        emit readyRead();
}
