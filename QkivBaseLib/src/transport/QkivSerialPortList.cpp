/*
 * Builds the port list anew at each call, from what Qt enumerates and then from the paths in an
 * environment variable.
 */
#include "QkivSerialPortList.h"

#include "QkivUsbIdentity.h"

#include <QSerialPort>

#include <algorithm>

bool QkivSerialPortEntry::isUsbReader() const
{
    return vendorId == QkivUsbIdentity::VendorId && productId == QkivUsbIdentity::ProductId;
}

QList<QkivSerialPortEntry> QkivSerialPortList::ports()
{
    QList<QkivSerialPortEntry> entries;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString description = info.description().isEmpty() ? info.portName() : info.description();
        entries.append({info.portName(), info.systemLocation(), description, info.vendorIdentifier(),
                        info.productIdentifier(), info});
    }

    for (const QString& path : qEnvironmentVariable(ExtraPortsVariable).split(':', Qt::SkipEmptyParts)) {
        // Lets Qt shorten the path, so "/dev/pts/3" becomes "pts/3" and compares with the system's
        // names.
        const QString name = QSerialPort(path).portName();
        const auto sameName = [&](const QkivSerialPortEntry& entry) { return entry.name == name; };
        // The list already holds the earlier extra ports, so a path that is repeated in the
        // variable is added once.
        if (std::none_of(entries.cbegin(), entries.cend(), sameName))
            entries.append({name, path, name, 0, 0, QSerialPortInfo()});
    }
    return entries;
}
