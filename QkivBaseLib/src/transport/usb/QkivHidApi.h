#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

/// What the program needs of the platform's HID access.
class QkivHidApi
{
public:
    static constexpr int ReportSize = 64;

    struct DeviceInfo
    {
        QString path;
        QString serialNumber;
    };

    /// An open device. One thread may read while another writes.
    class Connection
    {
    public:
        virtual ~Connection() = default;
        /// Blocks for the next report. No bytes mean that none came in time, no value that the device is gone.
        virtual std::optional<QByteArray> readReport(int timeOutMs) = 0;
        virtual bool writeReport(const QByteArray& report) = 0;
    };

    /// The machine's real devices.
    static QkivHidApi& system();

    virtual ~QkivHidApi() = default;
    /// The connected devices with the readers' USB identity.
    virtual QList<DeviceInfo> readers() = 0;
    /// Null when the device cannot be opened.
    virtual std::unique_ptr<Connection> open(const QString& path) = 0;
};
