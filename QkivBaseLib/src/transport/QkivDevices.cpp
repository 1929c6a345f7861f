/*
 * Opens serial ports, TCP sockets and local sockets behind the common QIODevice interface, and
 * hides where they differ afterwards. Each later helper finds the concrete type with qobject_cast,
 * so callers need not remember what they opened.
 */
#include "QkivDevices.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QLocalSocket>
#include <QNetworkProxy>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

#include <sys/ioctl.h>

namespace {

// One budget for the whole of drain(): if Qt's buffer takes 300 ms to empty, the serial driver has
// 200 ms left.
constexpr int DrainTimeOutMs = 500;

// Closing a port puts its former baud rate back, which would garble what the driver still sends.
bool drainSerialDriver(const QSerialPort& port, const QDeadlineTimer& deadline)
{
    int unsent = 0;
    // TIOCOUTQ tells how many bytes still sit in the driver's output queue. A failing ioctl ends
    // the wait as well and counts as drained.
    while (::ioctl(port.handle(), TIOCOUTQ, &unsent) == 0 && unsent > 0) {
        if (deadline.hasExpired())
            return false;
        // Polls, because the loop has no signal to wait on for the driver's queue.
        QThread::msleep(1);
    }
    return true;
}

} // namespace

std::unique_ptr<QIODevice> QkivDevices::openSerial(const QString& port, int baudRate, bool hardwareFlowControl)
{
    auto serial = std::make_unique<QSerialPort>(port);
    serial->setBaudRate(baudRate);
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    serial->setFlowControl(hardwareFlowControl ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    if (!serial->open(QIODevice::ReadWrite))
        return nullptr;
    return serial;
}

std::unique_ptr<QIODevice> QkivDevices::openTcp(const QHostAddress& address, quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    // Connects directly, whatever proxy is set for the application.
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->connectToHost(address, port);
    // Blocks the calling thread for up to ConnectTimeOutMs; on failure the unique_ptr deletes the
    // socket.
    if (!socket->waitForConnected(ConnectTimeOutMs))
        return nullptr;
    // Turns off Nagle's algorithm, which would otherwise hold back small writes to merge them.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return socket;
}

std::unique_ptr<QIODevice> QkivDevices::openLocalSocket(const QString& serverName)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(serverName);
    if (!socket->waitForConnected(ConnectTimeOutMs))
        return nullptr;
    return socket;
}

QString QkivDevices::nameOf(const QIODevice& device)
{
    if (const auto* serial = qobject_cast<const QSerialPort*>(&device))
        return serial->portName();
    if (const auto* socket = qobject_cast<const QAbstractSocket*>(&device))
        return socket->peerAddress().toString() + ':' + QString::number(socket->peerPort());
    if (const auto* socket = qobject_cast<const QLocalSocket*>(&device))
        return socket->serverName();
    // Reached by devices such as QkivHidDevice, which stores its path as the object name.
    return device.objectName();
}

void QkivDevices::watchForLoss(QIODevice& device, const std::function<void()>& lost)
{
    if (auto* serial = qobject_cast<QSerialPort*>(&device)) {
        // An unplugged port stays readable for ever and fails each read, which would spin the worker.
        QObject::connect(serial, &QSerialPort::errorOccurred, serial, [lost](QSerialPort::SerialPortError error) {
            // Other codes pass without a loss; a wait that runs out of time, for example, reports
            // TimeoutError through the same signal.
            if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                error == QSerialPort::WriteError)
                lost();
        });
    } else if (auto* socket = qobject_cast<QAbstractSocket*>(&device)) {
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, lost);
    } else {
        // Local sockets come here too, since QLocalSocket does not derive from QAbstractSocket.
        QObject::connect(&device, &QIODevice::readChannelFinished, &device, lost);
    }
}

void QkivDevices::flush(QIODevice& device)
{
    if (auto* serial = qobject_cast<QSerialPort*>(&device))
        serial->flush();
    else if (auto* socket = qobject_cast<QAbstractSocket*>(&device))
        socket->flush();
    else if (auto* localSocket = qobject_cast<QLocalSocket*>(&device))
        localSocket->flush();
}

bool QkivDevices::drain(QIODevice& device)
{
    const QDeadlineTimer deadline(DrainTimeOutMs);
    while (device.bytesToWrite() > 0) {
        // Each wait gets only the time that remains, so many small writes cannot stretch the
        // total.
        if (deadline.hasExpired() || !device.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    const auto* serial = qobject_cast<QSerialPort*>(&device);
    // Qt's buffer being empty means only that the driver has taken the bytes, so a serial port
    // needs this second wait within the same deadline.
    return !serial || drainSerialDriver(*serial, deadline);
}
