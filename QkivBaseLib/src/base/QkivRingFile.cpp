/*
 * Writes a stream into numbered files, moving to the next one when the current file has reached
 * its maximum size. open() picks the starting file; writeData() checks the size before each write
 * and calls startNextFile() when needed. The mutex guards the current file and its number, but the
 * two options are set without it, so set them before the device is shared.
 */
#include "QkivRingFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

QkivRingFile::QkivRingFile(QString folder, QString prefix, QString type, uint fileCount, uint maxFileSize,
                           QObject* parent)
    : QIODevice(parent)
    , m_folder(std::move(folder))
    , m_prefix(std::move(prefix))
    , m_type(std::move(type))
    , m_fileCount(std::max(fileCount, 1U))
    , m_maxFileSize(std::max(maxFileSize, 1U))
{
}

void QkivRingFile::setAppend(bool append)
{
    m_append = append;
}

void QkivRingFile::setRisingNumber(bool rising)
{
    m_risingNumber = rising;
}

bool QkivRingFile::open(OpenMode mode)
{
    QMutexLocker lock(&m_mutex);
    const bool opened = m_append ? openFile(highestExistingNumber(), Append) : openFile(1, Truncate);
    return opened && QIODevice::open((mode & Text) | WriteOnly | Unbuffered);
}

void QkivRingFile::close()
{
    // Done without the lock, since this emits aboutToClose() and a slot that writes then needs the
    // mutex.
    QIODevice::close();
    QMutexLocker lock(&m_mutex);
    m_file.close();
}

qint64 QkivRingFile::writeData(const char* data, qint64 size)
{
    QMutexLocker lock(&m_mutex);
    // Data is never split, so a file can outgrow the limit: at a limit of 100, one of 99 bytes
    // still takes 50 more. A file left closed by a failed switch is tried again here.
    if ((!m_file.isOpen() || m_file.size() >= m_maxFileSize) && !startNextFile())
        return -1;
    return m_file.write(data, size);
}

QString QkivRingFile::filePath(quint64 number) const
{
    return QDir(m_folder).filePath(m_prefix + QString::number(number) + '.' + m_type);
}

quint64 QkivRingFile::highestExistingNumber() const
{
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(m_prefix) + "([0-9]+)\\." + QRegularExpression::escape(m_type)));
    quint64 highest = 1;
    // A name that does not match has an empty capture, which converts to 0 and never wins.
    for (const QString& name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
        highest = std::max(highest, pattern.match(name).captured(1).toULongLong());
    return highest;
}

bool QkivRingFile::openFile(quint64 number, OpenMode mode)
{
    m_file.close();
    m_file.setFileName(filePath(number));
    // Unbuffered: the last lines before a crash are the ones that matter.
    if (!m_file.open(WriteOnly | Unbuffered | mode)) {
        setErrorString(m_file.errorString());
        return false;
    }
    // Set only on success, so a failed switch is retried with the same number.
    m_number = number;
    return true;
}

bool QkivRingFile::startNextFile()
{
    // With three files the cycle runs 1, 2, 3, 1; rising numbers go on to 4.
    const quint64 next = m_risingNumber || m_number < m_fileCount ? m_number + 1 : 1;
    if (!openFile(next, Truncate))
        return false;
    // With three files, opening file 4 deletes file 1 and leaves 2 to 4.
    if (m_risingNumber && next > m_fileCount)
        QFile::remove(filePath(next - m_fileCount));
    return true;
}
