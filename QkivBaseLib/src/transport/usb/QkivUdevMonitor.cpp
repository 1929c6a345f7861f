/*
 * Turns udev's messages about tty and hidraw nodes into attach and detach signals. The constructor
 * builds a chain of context, monitor and socket notifier, each resting on the one before. From
 * then on the event loop calls receive() when the socket has data.
 */
#include "QkivUdevMonitor.h"

#include <QFile>
#include <QSocketNotifier>

#include <libudev.h>

QkivUdevMonitor::QkivUdevMonitor(QObject* parent)
    : QkivHotPlugMonitor(parent)
    , QkivTraceModule("QkivUdevMonitor")
    , m_udev(udev_new(), udev_unref)
    , m_monitor(m_udev ? udev_monitor_new_from_netlink(m_udev.get(), "udev") : nullptr, udev_monitor_unref)
{
    if (!startReceiving()) {
        warning("Devices that are plugged in later will not be noticed");
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(m_monitor.get()), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QkivUdevMonitor::receive);
}

QkivUdevMonitor::~QkivUdevMonitor() = default;

bool QkivUdevMonitor::startReceiving()
{
    // The filters go in before receiving is enabled, so no message of another subsystem gets
    // queued. A null monitor ends the chain here.
    return m_monitor && udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), "tty", nullptr) >= 0 &&
           udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), "hidraw", nullptr) >= 0 &&
           udev_monitor_enable_receiving(m_monitor.get()) >= 0;
}

void QkivUdevMonitor::receive()
{
    udev_device* device = udev_monitor_receive_device(m_monitor.get());
    if (!device)
        return;
    const QByteArray action = udev_device_get_action(device);
    const QString path = QFile::decodeName(udev_device_get_devnode(device));
    // Both strings are copies by now; udev's own die with the device.
    udev_device_unref(device);

    if (action == "add")
        emit deviceAttached(path);
    else if (action == "remove")
        emit deviceDetached(path);
}
