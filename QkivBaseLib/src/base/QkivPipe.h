#pragma once

#include "QkivFifoDevice.h"

#include <utility>

/// One end of a connection inside the process. The two ends may live in different threads; closing
/// or deleting one makes the other emit readChannelFinished.
class QkivPipe : public QkivFifoDevice
{
    Q_OBJECT

public:
    /// Two open ends; what is written to one is read from the other.
    static std::pair<std::unique_ptr<QkivPipe>, std::unique_ptr<QkivPipe>> createPair();
    ~QkivPipe() override;

    void close() override;
    /// What the other end has not taken yet.
    qint64 bytesToWrite() const override;

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    QkivPipe(std::shared_ptr<QkivFifo> input, std::shared_ptr<QkivFifo> output);

    std::shared_ptr<QkivFifo> m_output;
};
