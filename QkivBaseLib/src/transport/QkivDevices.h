#pragma once

#include <QIODevice>

#include <functional>
#include <memory>

class QHostAddress;

/// What differs between serial ports, sockets and the other devices. The open functions give a
/// device without a parent, ready for a protocol handler, or null.
namespace QkivDevices {

constexpr int ConnectTimeOutMs = 2000;

/// With 8 data bits, no parity and 1 stop bit.
std::unique_ptr<QIODevice> openSerial(const QString& port, int baudRate, bool hardwareFlowControl = false);
std::unique_ptr<QIODevice> openTcp(const QHostAddress& address, quint16 port);
std::unique_ptr<QIODevice> openLocalSocket(const QString& serverName);

/// A serial port's name, "address:port", a local server's name, or else the object name.
QString nameOf(const QIODevice& device);

/// Calls `lost` in the device's thread when its peer goes away, maybe more than once.
void watchForLoss(QIODevice& device, const std::function<void()>& lost);

/// Starts writing what the device has buffered, without blocking.
void flush(QIODevice& device);

/// Waits a short while for the buffered bytes to leave, since closing would discard them. False
/// when some are still there.
bool drain(QIODevice& device);

} // namespace QkivDevices
