#pragma once

#include "QkivDeviceType.h"

#include <QIODevice>

namespace Sim {

/// How a host opens the address of a link: a path is a serial port, anything else "host:port" over TCP.
inline QkivGlobal::DeviceType deviceTypeOf(const QString& address)
{
    return address.startsWith('/') ? QkivGlobal::DEVICE_SERIAL : QkivGlobal::DEVICE_TCP;
}

/// The place where hosts reach a simulated device. Its address never changes.
class DeviceLink : public QObject
{
    Q_OBJECT

public:
    /// Throws a SimulatorError when the address cannot be had.
    virtual void open() = 0;
    virtual QString address() const = 0;

signals:
    /// The receiver owns the connection, and closes it to drop the link. A connection that the
    /// host has ended emits readChannelFinished.
    void connected(QIODevice* connection);
};

} // namespace Sim
