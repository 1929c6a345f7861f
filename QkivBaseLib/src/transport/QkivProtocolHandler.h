#pragma once

#include "QkivDeviceType.h"
#include "QkivFifo.h"
#include "QkivMessageQueue.h"
#include "QkivTraceModule.h"

#include <QThread>

#include <atomic>

class QIODevice;

/// The worker thread of one connection. It owns the device, writes what any thread sends and hands
/// what arrives to a subclass, which knows the protocol.
///
/// A subclass calls setInitialized() at the end of its constructor and close() at the start of its
/// destructor, so that the worker never parses with members that do not exist.
class QkivProtocolHandler : public QThread, protected QkivTraceModule
{
    Q_OBJECT

public:
    static constexpr uint DefaultTimeOutMs = 1000;

    /// Takes over a device that is open and lives in the calling thread.
    QkivProtocolHandler(QIODevice* device, QkivGlobal::DeviceType type, QObject* parent = nullptr);
    ~QkivProtocolHandler() override;

    /// Queues bytes for the device, from any thread; false when the device is gone.
    bool send(const QByteArray& data);

    /// Writes what is still queued, closes the device and ends every wait for a reply. The same port
    /// can be opened again when it returns. May be called twice.
    void close();

    /// The device was closed, disconnected or unplugged.
    bool deviceRemoved() const { return m_deviceRemoved; }
    QkivGlobal::DeviceType deviceType() const { return m_deviceType; }
    /// The name by which the device can be opened again: port name, "address:port" or path.
    QString deviceName() const { return m_deviceName; }

    /// How long a command waits for its reply.
    void setTimeOut(uint ms) { m_timeOutMs = ms; }
    uint timeOut() const { return m_timeOutMs; }

    /// A socket's peer waits with what it has to send while nobody reads; a serial line or a
    /// HID device loses it.
    bool deviceCanWait() const { return m_deviceCanWait; }
    /// The worker has stopped reading a device that can wait, until there is room for what it sends.
    bool holdsBackReading() const { return m_holdingBack; }

signals:
    /// The device went away without close(). Emitted at most once, in this object's thread.
    void deviceLost();

protected:
    /// Parses a chunk read from the device. Runs in the worker thread.
    virtual void computeData(const QByteArray& received);
    /// Dispatches one whole message that computeData has found. Runs in the worker thread.
    virtual void computeMessage(const QByteArray& message);
    /// What the trace shows of a chunk.
    virtual QString describeReceived(const QByteArray& received) const;
    /// The last chance to announce what has arrived, just before deviceLost.
    virtual void deliverPending();
    /// Whether the subclass has room for more of a device that can wait. Runs in the worker, which
    /// asks again every few milliseconds while the answer is no.
    virtual bool mayReadMore() { return true; }
    /// Called in the worker once it reads no more, whether the device was closed or lost.
    virtual void readingEnded() {}

    void setInitialized() { m_initialized = true; }
    bool isClosed() const { return m_closed; }
    QkivMessageQueue& replies() { return m_replies; }

private:
    void run() final;
    void readDevice();
    void readReceived();
    void writeDevice();
    void loseDevice();
    void announceLoss();

    QIODevice* const m_device; // the worker's alone, which deletes it when it ends
    const QkivGlobal::DeviceType m_deviceType;
    const QString m_deviceName;
    QkivFifo m_outbound;
    QkivMessageQueue m_replies;
    std::atomic<uint> m_timeOutMs{DefaultTimeOutMs};
    std::atomic<bool> m_initialized{false};
    std::atomic<bool> m_deviceRemoved{false};
    std::atomic<bool> m_closed{false};
    const bool m_deviceCanWait;
    std::atomic<bool> m_holdingBack{false};
    bool m_deviceFailed = false; // the worker's alone
};
