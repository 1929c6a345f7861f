#pragma once

#include "QkivHidApi.h"

#include <QMap>
#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

#include <functional>

/// Stands in for the machine's HID devices. (For hot-plug events, a test emits the signals of a
/// plain QkivHotPlugMonitor.)
class FakeHidApi : public QkivHidApi
{
public:
    /// The far end of one plugged-in device. Usable from any thread.
    class Device
    {
    public:
        using ReportHandler = std::function<void(const QByteArray& report)>;

        /// Called with each report that the host writes, in the thread that writes it.
        void onReport(ReportHandler handler);
        QList<QByteArray> receivedReports() const;
        void sendReport(const QByteArray& report);
        bool isOpen() const;

    private:
        friend class FakeHidApi;

        mutable QMutex m_mutex;
        QWaitCondition m_changed;
        QString m_serialNumber;
        QQueue<QByteArray> m_toHost;
        QList<QByteArray> m_fromHost;
        ReportHandler m_handler;
        bool m_plugged = true;
        bool m_open = false;
    };

    std::shared_ptr<Device> plug(const QString& path, const QString& serialNumber = {});
    void unplug(const QString& path);

    QList<DeviceInfo> readers() override;
    std::unique_ptr<Connection> open(const QString& path) override;

private:
    class FakeConnection;

    QMap<QString, std::shared_ptr<Device>> m_devices;
};
