#pragma once

#include "QkivFifo.h"

#include <QIODevice>

#include <memory>

/// A base for devices whose input another thread puts into a FIFO. It emits readyRead in the
/// device's own thread, and readChannelFinished once the FIFO is closed.
class QkivFifoDevice : public QIODevice
{
    Q_OBJECT

public:
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    /// The device is open from the start.
    explicit QkivFifoDevice(std::shared_ptr<QkivFifo> input);

    QkivFifo& input() const { return *m_input; }
    qint64 readData(char* data, qint64 maxSize) override;

private:
    void takeInput();

    std::shared_ptr<QkivFifo> m_input;
    QByteArray m_received; // announced and not yet read
};
