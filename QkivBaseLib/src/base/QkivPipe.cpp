/*
 * Joins two FIFOs crosswise into a two-way connection, each end reading from the one the other
 * writes to.
 */
#include "QkivPipe.h"

std::pair<std::unique_ptr<QkivPipe>, std::unique_ptr<QkivPipe>> QkivPipe::createPair()
{
    const auto forth = std::make_shared<QkivFifo>();
    const auto back = std::make_shared<QkivFifo>();
    // Whichever end goes last deletes them, so they belong to no thread.
    forth->moveToThread(nullptr);
    back->moveToThread(nullptr);
    return {std::unique_ptr<QkivPipe>(new QkivPipe(back, forth)), std::unique_ptr<QkivPipe>(new QkivPipe(forth, back))};
}

QkivPipe::QkivPipe(std::shared_ptr<QkivFifo> input, std::shared_ptr<QkivFifo> output)
    : QkivFifoDevice(std::move(input))
    , m_output(std::move(output))
{
}

QkivPipe::~QkivPipe()
{
    // Covers an end deleted without close(). Closing a FIFO twice emits nothing more.
    input().close();
    m_output->close();
}

void QkivPipe::close()
{
    QIODevice::close();
    input().close();
    // This is the peer's input, so the peer learns of the end; closing our own input makes its
    // writes fail.
    m_output->close();
}

qint64 QkivPipe::bytesToWrite() const
{
    return m_output->size();
}

qint64 QkivPipe::writeData(const char* data, qint64 size)
{
    // The size is tested first because the cast to int could truncate it.
    return size <= QkivFifo::Capacity && m_output->write(QByteArray(data, static_cast<int>(size))) ? size : -1;
}
