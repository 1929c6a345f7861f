#pragma once

#include "FileTransferSide.h"

#include <QTimer>

#include <functional>

/// Sends a file, one frame for each turn of the event loop. A frame is repeated only when the own
/// reader refuses it; nothing is acknowledged.
class FileSender : public FileTransferSide
{
    Q_OBJECT

public:
    /// Returns whether the reader took the frame.
    using Transmit = std::function<bool(const QByteArray& frame)>;

    FileSender();

    void start(const QString& path, Transmit transmit);

private:
    void processSending();
    void sendInfoFrame();
    void sendDataFrame();
    /// The number of refused attempts.
    quint32 sendWithRetries(const QByteArray& frame) const;

    Transmit m_transmit;
    QTimer m_timer;
};
