#include "FileReceiver.h"

#include "QkivByteReader.h"

#include <limits>

using namespace FileTransfer;

namespace {

// What a sender never announces: the size of -1.
constexpr quint32 NoSize = std::numeric_limits<quint32>::max();

} // namespace

void FileReceiver::start(const QString& path)
{
    if (open(path, QIODevice::WriteOnly))
        reportStatus();
}

void FileReceiver::take(const QByteArray& source, const QByteArray& payload)
{
    if (!isRunning())
        return;
    const std::optional<Announcement> announcement = announcementIn(payload);
    if (m_status.size == 0) {
        if (announcement)
            takeInfoFrame(source, *announcement);
    } else if (source == m_source) {
        // No data frame begins so: its number would be beyond any frame count that a size allows.
        if (announcement) {
            // A sender sends a frame again when its reader refused it, though it may have gone out.
            if (m_status.frames > 0 || announcement->size != m_status.size ||
                announcement->frameCount != m_status.frameCount)
                restart(source, *announcement);
        } else {
            QkivByteReader frame(payload);
            takeDataFrame(frame);
        }
    }
}

std::optional<FileReceiver::Announcement> FileReceiver::announcementIn(const QByteArray& payload)
{
    QkivByteReader frame(payload);
    const quint32 marker = frame.u32();
    const quint32 size = frame.u32();
    const quint32 frameCount = frame.u32();
    if (!frame.ok() || marker != InfoMarker || size == NoSize)
        return std::nullopt;
    // Every data frame carries at least one byte and at most a chunk.
    if (size < frameCount || size > quint64{frameCount} * ChunkSize)
        return std::nullopt;
    return Announcement{size, frameCount};
}

void FileReceiver::takeInfoFrame(const QByteArray& source, const Announcement& announcement)
{
    m_source = source;
    m_status.size = announcement.size;
    m_status.frameCount = announcement.frameCount;
    m_clock.start();
    reportStatus();
}

void FileReceiver::restart(const QByteArray& source, const Announcement& announcement)
{
    emit abandoned(QString("File abandoned after %1 of %2 frames (%3 of %4 bytes): a new file was announced.")
                       .arg(m_status.frames)
                       .arg(m_status.frameCount)
                       .arg(m_status.bytes)
                       .arg(m_status.size));
    if (!m_file.resize(0) || !m_file.seek(0))
        return fail("Could not write file.");
    m_status = {};
    takeInfoFrame(source, announcement);
}

void FileReceiver::takeDataFrame(QkivByteReader& frame)
{
    const quint32 number = frame.u32();
    if (!frame.ok())
        return;
    if (number == m_status.frames + 1) {
        const QByteArray chunk = frame.rest();
        if (quint64{m_status.bytes} + chunk.size() > m_status.size)
            return fail(QString("Frame #%1 runs past the announced size of %2 bytes.").arg(number).arg(m_status.size));
        if (m_file.write(chunk) != chunk.size())
            return fail("Could not write file.");
        m_status.bytes += chunk.size();
        m_status.frames = number;
    } else if (number <= m_status.frames) {
        ++m_status.mishaps;
    }
    reportStatus();
    if (m_status.frames != m_status.frameCount)
        return;
    if (m_status.bytes == m_status.size)
        stop();
    else
        fail(QString("The file ended with %1 of the %2 bytes announced.").arg(m_status.bytes).arg(m_status.size));
}
