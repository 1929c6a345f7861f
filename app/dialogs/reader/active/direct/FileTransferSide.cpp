#include "FileTransferSide.h"

void FileTransferSide::stop()
{
    if (!isRunning())
        return;
    m_file.close();
    emit stopped();
}

bool FileTransferSide::open(const QString& path, QIODevice::OpenMode mode)
{
    m_file.setFileName(path);
    // Unbuffered, so that an error shows at the chunk that meets it.
    if (path.isEmpty() || !m_file.open(mode | QIODevice::Unbuffered)) {
        fail("Could not open file.");
        return false;
    }
    m_status = {};
    emit started();
    return true;
}

void FileTransferSide::fail(const QString& reason)
{
    stop();
    emit failed(reason);
}

void FileTransferSide::reportStatus()
{
    m_status.elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    emit statusChanged(m_status);
}
