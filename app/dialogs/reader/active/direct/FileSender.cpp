#include "FileSender.h"

#include "QkivPayload.h"

#include <limits>

using namespace FileTransfer;

namespace {

constexpr quint32 Attempts = 3;
constexpr char NotReadText[] = "Could not read file.";

} // namespace

FileSender::FileSender()
{
    connect(&m_timer, &QTimer::timeout, this, &FileSender::processSending);
    connect(this, &FileSender::stopped, &m_timer, &QTimer::stop);
}

void FileSender::start(const QString& path, Transmit transmit)
{
    if (!open(path, QIODevice::ReadOnly))
        return;
    m_transmit = std::move(transmit);
    m_clock.invalidate();
    reportStatus();
    m_timer.start(0);
}

void FileSender::processSending()
{
    if (m_status.size == 0)
        sendInfoFrame();
    else
        sendDataFrame();
    if (m_status.frames == m_status.frameCount)
        stop();
}

void FileSender::sendInfoFrame()
{
    const qint64 size = m_file.size();
    // The largest number stands for no size at all.
    if (size >= std::numeric_limits<quint32>::max())
        return fail(NotReadText);
    m_status.size = size;
    m_status.frameCount = (size + ChunkSize - 1) / ChunkSize;
    reportStatus();

    if (sendWithRetries(QkivPayload::pack(InfoMarker, m_status.size, m_status.frameCount)) == Attempts)
        return fail("Error on transmission of frame info.");
    m_clock.start();
}

void FileSender::sendDataFrame()
{
    const int chunkSize = qMin(ChunkSize, m_status.size - m_status.bytes);
    const QByteArray chunk = m_file.read(chunkSize);
    if (chunk.size() != chunkSize)
        return fail(NotReadText);

    const quint32 number = m_status.frames + 1;
    const quint32 refusals = sendWithRetries(QkivPayload::pack(number, chunk));
    m_status.mishaps += refusals;
    if (refusals == Attempts)
        return fail(QString("Error on transmission of frame #%1").arg(number));
    m_status.bytes += chunkSize;
    m_status.frames = number;
    reportStatus();
}

quint32 FileSender::sendWithRetries(const QByteArray& frame) const
{
    quint32 refusals = 0;
    while (refusals < Attempts && !m_transmit(frame))
        ++refusals;
    return refusals;
}
