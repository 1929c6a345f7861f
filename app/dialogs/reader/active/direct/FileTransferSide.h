#pragma once

#include "FileTransfer.h"

#include <QElapsedTimer>
#include <QFile>

/// The sender or the receiver of the file test. It runs for as long as its file is open.
class FileTransferSide : public QObject
{
    Q_OBJECT

public:
    bool isRunning() const { return m_file.isOpen(); }
    /// Does nothing unless it runs.
    void stop();

signals:
    void started();
    void statusChanged(const FileTransfer::Status& status);
    void stopped();
    /// Follows stopped(), or comes in place of started().
    void failed(const QString& reason);

protected:
    bool open(const QString& path, QIODevice::OpenMode mode);
    void fail(const QString& reason);
    void reportStatus();

    QFile m_file;
    FileTransfer::Status m_status;
    QElapsedTimer m_clock; // from the info frame
};
