#pragma once

#include <QObject>

/// Tells when a serial port or a HID device comes or goes. This base is the interface and stays
/// silent; QkivUdevMonitor watches the real machine.
class QkivHotPlugMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    /// `path` is the device node, as in "/dev/ttyACM0" or "/dev/hidraw2".
    void deviceAttached(const QString& path);
    void deviceDetached(const QString& path);
};
