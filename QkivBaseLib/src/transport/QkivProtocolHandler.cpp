/*
 * Runs one connection in its own thread. Incoming bytes go from the device through readDevice() to
 * the subclass's computeData(), and outgoing bytes go from send() through a FIFO to writeDevice().
 * The device is touched only by the worker once the constructor has handed it over. Both close()
 * and a lost device end the event loop, after which run() cleans up.
 */
#include "QkivProtocolHandler.h"

#include "QkivDevices.h"

#include <QAbstractSocket>
#include <QIODevice>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

constexpr int ReceivedTraceLevel = 6;
// What a socket keeps of what arrived before it is read; the rest waits in the system and then
// with the peer.
constexpr qint64 SocketReadBufferBytes = 1 << 20;
constexpr int HoldingBackRecheckMs = 2;

bool canWait(QkivGlobal::DeviceType type)
{
    return type == QkivGlobal::DEVICE_TCP || type == QkivGlobal::DEVICE_LOCAL_SOCKET;
}

void limitReadBuffer(QIODevice& device)
{
    if (auto* socket = qobject_cast<QAbstractSocket*>(&device))
        socket->setReadBufferSize(SocketReadBufferBytes);
    else if (auto* local = qobject_cast<QLocalSocket*>(&device))
        local->setReadBufferSize(SocketReadBufferBytes);
}

} // namespace

QkivProtocolHandler::QkivProtocolHandler(QIODevice* device, QkivGlobal::DeviceType type, QObject* parent)
    : QThread(parent)
    , QkivTraceModule("QkivProtocolHandler")
    , m_device(device)
    , m_deviceType(type)
    , m_deviceName(QkivDevices::nameOf(*device))
    , m_deviceCanWait(canWait(type))
{
    if (m_deviceCanWait)
        limitReadBuffer(*m_device);
    // Discards what arrived before this handler existed, so parsing starts with fresh data.
    m_device->readAll();
    // An object that has a parent cannot be moved to another thread.
    m_device->setParent(nullptr);
    m_device->moveToThread(this);

    // With the device as their context these all run in the worker.
    connect(m_device, &QIODevice::readyRead, m_device, [this] { readDevice(); });
    // Queued even if the worker itself sends, so writeDevice() never runs inside send().
    connect(
        &m_outbound, &QkivFifo::filled, m_device, [this] { writeDevice(); }, Qt::QueuedConnection);
    QkivDevices::watchForLoss(*m_device, [this] { loseDevice(); });
    start();
}

QkivProtocolHandler::~QkivProtocolHandler()
{
    close();
}

bool QkivProtocolHandler::send(const QByteArray& data)
{
    return m_outbound.write(data);
}

void QkivProtocolHandler::close()
{
    // Set before the worker is stopped, so that an announceLoss() already queued does not emit
    // deviceLost().
    m_closed = true;
    m_deviceRemoved = true;
    m_outbound.close();
    m_replies.close();
    quit();
    // A thread cannot wait for its own end.
    if (currentThread() != this)
        wait();
}

void QkivProtocolHandler::computeData(const QByteArray&) {}

void QkivProtocolHandler::computeMessage(const QByteArray&) {}

QString QkivProtocolHandler::describeReceived(const QByteArray& received) const
{
    return QString::fromLatin1(received.toHex());
}

void QkivProtocolHandler::deliverPending() {}

void QkivProtocolHandler::run()
{
    exec();
    readingEnded();

    // From here on, draining or closing the device can no longer call readDevice() or
    // loseDevice().
    m_device->disconnect(m_device);
    if (!m_deviceFailed) {
        // A reboot command is followed by close() at once and must still get out.
        writeDevice();
        QkivDevices::drain(*m_device);
    }
    m_device->close();
    // Deleted here because the device lives in this thread, which is about to end.
    delete m_device;
}

void QkivProtocolHandler::readDevice()
{
    if (m_deviceCanWait && !mayReadMore()) {
        // Nothing says when there is room again, and what the device holds raises no new signal.
        if (!m_holdingBack.exchange(true))
            QTimer::singleShot(HoldingBackRecheckMs, m_device, [this] {
                // Cleared first, since readDevice() reads nothing while the flag is set and could
                // not start the next timer either.
                m_holdingBack = false;
                readDevice();
            });
        return;
    }
    if (!m_holdingBack)
        readReceived();
}

void QkivProtocolHandler::readReceived()
{
    const QByteArray received = m_device->readAll();
    if (received.isEmpty())
        return;
    if (!m_initialized) {
        // The bytes have already been taken from the device, so they are dropped and not parsed
        // later.
        warning("Read from device but class is not initialized");
        return;
    }
    trc(ReceivedTraceLevel, [&] { return "Received " + describeReceived(received); });
    computeData(received);
}

void QkivProtocolHandler::writeDevice()
{
    const QByteArray data = m_outbound.read();
    if (data.isEmpty() || m_deviceFailed)
        return;
    // A short or failed write is treated as a lost device, because the rest of the data would be
    // missing from the stream.
    if (m_device->write(data) == data.size())
        QkivDevices::flush(*m_device);
    else
        loseDevice();
}

void QkivProtocolHandler::loseDevice()
{
    // Several signals may report the same loss, and a failed write may too; only the first one
    // counts.
    if (std::exchange(m_deviceFailed, true))
        return;
    if (m_device->bytesAvailable() > 0)
        readReceived(); // whether or not there is room: nothing more will come
    m_deviceRemoved = true;
    m_outbound.close();
    m_replies.close();
    // This object lives in the thread that created it, not in the worker it represents, so the
    // announcement runs there.
    QMetaObject::invokeMethod(this, &QkivProtocolHandler::announceLoss, Qt::QueuedConnection);
    quit();
}

void QkivProtocolHandler::announceLoss()
{
    const QPointer<QkivProtocolHandler> alive(this);
    deliverPending();
    // Code called from deliverPending() may close or delete this handler. The pointer is tested
    // first, so m_closed is not read from a deleted object.
    if (alive && !m_closed) {
        warning("Lost the device " + m_deviceName);
        emit deviceLost();
    }
}
