#pragma once

#include "FileTransferSide.h"

class QkivByteReader;

/// Writes the frames of one sender to a file, strictly in order: after a lost frame it takes no more.
class FileReceiver : public FileTransferSide
{
    Q_OBJECT

public:
    void start(const QString& path);
    /// Ignores the payload unless it runs.
    void take(const QByteArray& source, const QByteArray& payload);

private:
    void takeInfoFrame(const QByteArray& source, QkivByteReader& frame);
    void takeDataFrame(QkivByteReader& frame);

    QByteArray m_source; // of the info frame
};
