#pragma once

#include "QkivDeviceType.h"

#include <QSerialPortInfo>
#include <QString>
#include <QVariant>

/// A connection on which a reader can be opened.
struct QkivReaderDeviceInformation
{
    QkivGlobal::DeviceType type = QkivGlobal::DEVICE_SERIAL;
    QString name;  ///< for display
    QString path;  ///< what is opened: a serial port, a HID device, or an IP address with an optional ":port"
    QVariant data; ///< the QSerialPortInfo of a serial port, the path of a HID device
};

Q_DECLARE_METATYPE(QkivReaderDeviceInformation)
Q_DECLARE_METATYPE(QSerialPortInfo)
