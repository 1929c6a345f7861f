#pragma once

#include <QList>
#include <QSerialPortInfo>

/// A serial port that can be opened.
struct QkivSerialPortEntry
{
    QString name;        ///< as in "ttyUSB0"; unique, and what a handler gives as its device name
    QString path;        ///< as in "/dev/ttyUSB0"
    QString description; ///< the name when the system has no description
    quint16 vendorId = 0;
    quint16 productId = 0;
    QSerialPortInfo info; ///< null for a port that the system does not list

    /// Whether it has the readers' USB identity.
    bool isUsbReader() const;
};

/// The one list of serial ports that the whole program uses.
namespace QkivSerialPortList {

/// Names further ports, separated by ":", for pseudo-terminals, which the system does not list.
constexpr char ExtraPortsVariable[] = "VESMIRA_EXTRA_SERIAL_PORTS";

/// The system's ports in its order, then the extra ones.
QList<QkivSerialPortEntry> ports();

} // namespace QkivSerialPortList
