/*
 * Simulates HID devices in memory. plug() puts a Device into the map, open() wraps it in a
 * FakeConnection, and both ends then exchange reports through the Device's two lists under its
 * mutex. The connection shares ownership, so a Device outlives its unplugging while a connection
 * exists. The map has no lock of its own, so plug(), unplug(), readers() and open() belong in one
 * thread.
 */
#include "FakeHidApi.h"

class FakeHidApi::FakeConnection : public QkivHidApi::Connection
{
public:
    explicit FakeConnection(std::shared_ptr<Device> device)
        : m_device(std::move(device))
    {
        const QMutexLocker lock(&m_device->m_mutex);
        m_device->m_open = true;
    }

    ~FakeConnection() override
    {
        const QMutexLocker lock(&m_device->m_mutex);
        m_device->m_open = false;
    }

    // Gives nothing once the device is unplugged, even if reports are still queued, and an empty
    // array when no report came in time.
    std::optional<QByteArray> readReport(int timeOutMs) override
    {
        const QMutexLocker lock(&m_device->m_mutex);
        // The wait releases the mutex, which lets sendReport() and unplug() in. It is skipped when
        // there is already something to tell.
        if (m_device->m_plugged && m_device->m_toHost.isEmpty())
            m_device->m_changed.wait(&m_device->m_mutex, timeOutMs);
        if (!m_device->m_plugged)
            return std::nullopt;
        return m_device->m_toHost.isEmpty() ? QByteArray() : m_device->m_toHost.dequeue();
    }

    bool writeReport(const QByteArray& report) override
    {
        QMutexLocker lock(&m_device->m_mutex);
        if (!m_device->m_plugged)
            return false;
        m_device->m_fromHost.append(report);
        const Device::ReportHandler handler = m_device->m_handler;
        // The handler runs without the lock, so it may call sendReport() on the same device; the
        // mutex is not recursive and would deadlock.
        lock.unlock();
        if (handler)
            handler(report);
        return true;
    }

private:
    std::shared_ptr<Device> m_device;
};

void FakeHidApi::Device::onReport(ReportHandler handler)
{
    const QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

QList<QByteArray> FakeHidApi::Device::receivedReports() const
{
    const QMutexLocker lock(&m_mutex);
    return m_fromHost;
}

void FakeHidApi::Device::sendReport(const QByteArray& report)
{
    // The report is queued even when no connection is open, and waits for the first read.
    const QMutexLocker lock(&m_mutex);
    m_toHost.enqueue(report);
    m_changed.wakeAll();
}

bool FakeHidApi::Device::isOpen() const
{
    const QMutexLocker lock(&m_mutex);
    return m_open;
}

std::shared_ptr<FakeHidApi::Device> FakeHidApi::plug(const QString& path, const QString& serialNumber)
{
    const auto device = std::make_shared<Device>();
    device->m_serialNumber = serialNumber;
    m_devices.insert(path, device);
    return device;
}

void FakeHidApi::unplug(const QString& path)
{
    if (const std::shared_ptr<Device> device = m_devices.take(path)) {
        const QMutexLocker lock(&device->m_mutex);
        device->m_plugged = false;
        // Wakes a read that is waiting, so that it reports the loss at once and not after its
        // timeout.
        device->m_changed.wakeAll();
    }
}

QList<QkivHidApi::DeviceInfo> FakeHidApi::readers()
{
    QList<DeviceInfo> found;
    for (auto device = m_devices.cbegin(); device != m_devices.cend(); ++device)
        found.append({device.key(), device.value()->m_serialNumber});
    return found;
}

std::unique_ptr<QkivHidApi::Connection> FakeHidApi::open(const QString& path)
{
    const std::shared_ptr<Device> device = m_devices.value(path);
    return device ? std::make_unique<FakeConnection>(device) : nullptr;
}
