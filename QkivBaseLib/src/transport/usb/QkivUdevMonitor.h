#pragma once

#include "QkivHotPlugMonitor.h"
#include "QkivTraceModule.h"

#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

/// Hot-plug events from udev. On a machine without udev it warns once and stays silent.
class QkivUdevMonitor : public QkivHotPlugMonitor, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit QkivUdevMonitor(QObject* parent = nullptr);
    ~QkivUdevMonitor() override;

private:
    bool startReceiving();
    void receive();

    std::unique_ptr<udev, udev* (*)(udev*)> m_udev;
    std::unique_ptr<udev_monitor, udev_monitor* (*)(udev_monitor*)> m_monitor;
    std::unique_ptr<QSocketNotifier> m_notifier; // last, so that it goes before the socket it watches
};
