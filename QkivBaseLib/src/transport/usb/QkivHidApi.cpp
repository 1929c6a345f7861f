/*
 * Implements the HID interface with the hidapi library. One shared instance initialises the
 * library, lists the matching devices and opens them by path; each connection then owns its handle
 * and closes it when destroyed.
 */
#include "QkivHidApi.h"

#include "QkivUsbIdentity.h"

#include <QFile>

#include <hidapi.h>

namespace {

class SystemConnection : public QkivHidApi::Connection
{
public:
    explicit SystemConnection(hid_device* device)
        : m_device(device, hid_close)
    {
    }

    std::optional<QByteArray> readReport(int timeOutMs) override
    {
        QByteArray report(QkivHidApi::ReportSize, '\0');
        const int size =
            hid_read_timeout(m_device.get(), reinterpret_cast<uchar*>(report.data()), report.size(), timeOutMs);
        if (size < 0)
            return std::nullopt;
        // A timeout gives size 0 and thus an empty array, which callers can tell from the missing
        // value of an error.
        return report.left(size);
    }

    bool writeReport(const QByteArray& report) override
    {
        // hidapi wants a report id in front, 0 for a device that has none.
        const QByteArray numbered = '\0' + report;
        // The result may count the report id: a 64-byte report goes out as 65 bytes, and either 64
        // or 65 passes. An error gives -1 and fails.
        return hid_write(m_device.get(), reinterpret_cast<const uchar*>(numbered.constData()), numbered.size()) >=
               report.size();
    }

private:
    std::unique_ptr<hid_device, decltype(&hid_close)> m_device;
};

class SystemHidApi : public QkivHidApi
{
public:
    SystemHidApi() { hid_init(); }
    ~SystemHidApi() override { hid_exit(); }

    QList<DeviceInfo> readers() override
    {
        QList<DeviceInfo> found;
        hid_device_info* list = hid_enumerate(QkivUsbIdentity::VendorId, QkivUsbIdentity::ProductId);
        for (const hid_device_info* device = list; device; device = device->next) {
            found.append({QFile::decodeName(device->path),
                          device->serial_number ? QString::fromWCharArray(device->serial_number) : QString()});
        }
        // The entries hold their own copies of path and serial number, so the list can go.
        hid_free_enumeration(list);
        return found;
    }

    std::unique_ptr<Connection> open(const QString& path) override
    {
        hid_device* device = hid_open_path(QFile::encodeName(path).constData());
        return device ? std::make_unique<SystemConnection>(device) : nullptr;
    }
};

} // namespace

QkivHidApi& QkivHidApi::system()
{
    // Created at the first call and destroyed at program exit, which pairs hid_init() with
    // hid_exit().
    static SystemHidApi instance;
    return instance;
}
