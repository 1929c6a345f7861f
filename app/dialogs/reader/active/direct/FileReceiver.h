#pragma once

#include "FileTransferSide.h"

#include <optional>

class QkivByteReader;

/// Writes the frames of one sender to a file, strictly in order: after a lost frame it takes no more.
/// A file counts as received only when it has the size and the frame count that its info frame
/// announced; a new info frame from the same sender abandons the file and starts it anew.
class FileReceiver : public FileTransferSide
{
    Q_OBJECT

public:
    void start(const QString& path);
    /// Ignores the payload unless it runs.
    void take(const QByteArray& source, const QByteArray& payload);

signals:
    /// The file so far was given up for another one; the receive goes on.
    void abandoned(const QString& reason);

private:
    struct Announcement
    {
        quint32 size;
        quint32 frameCount;
    };

    /// Empty unless the payload is an info frame whose size its frames can carry.
    static std::optional<Announcement> announcementIn(const QByteArray& payload);
    void takeInfoFrame(const QByteArray& source, const Announcement& announcement);
    void restart(const QByteArray& source, const Announcement& announcement);
    void takeDataFrame(QkivByteReader& frame);

    QByteArray m_source; // of the info frame
};
