#include "FileReceiver.h"

#include "QkivByteReader.h"

void FileReceiver::start(const QString& path)
{
    if (open(path, QIODevice::WriteOnly))
        reportStatus();
}

void FileReceiver::take(const QByteArray& source, const QByteArray& payload)
{
    if (!isRunning())
        return;
    QkivByteReader frame(payload);
    if (m_status.size == 0)
        takeInfoFrame(source, frame);
    else if (source == m_source)
        takeDataFrame(frame);
}

void FileReceiver::takeInfoFrame(const QByteArray& source, QkivByteReader& frame)
{
    const quint32 marker = frame.u32();
    const quint32 size = frame.u32();
    const quint32 frameCount = frame.u32();
    if (!frame.ok() || marker != FileTransfer::InfoMarker)
        return;
    m_source = source;
    m_status.size = size;
    m_status.frameCount = frameCount;
    m_clock.start();
    reportStatus();
}

void FileReceiver::takeDataFrame(QkivByteReader& frame)
{
    const quint32 number = frame.u32();
    if (!frame.ok())
        return;
    if (number == m_status.frames + 1) {
        const QByteArray chunk = frame.rest();
        if (m_file.write(chunk) != chunk.size())
            return fail("Could not write file.");
        m_status.bytes += chunk.size();
        m_status.frames = number;
    } else if (number <= m_status.frames) {
        ++m_status.mishaps;
    }
    reportStatus();
    if (m_status.frames == m_status.frameCount)
        stop();
}
