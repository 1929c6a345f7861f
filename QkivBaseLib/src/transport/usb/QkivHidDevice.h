#pragma once

#include "QkivFifoDevice.h"
#include "QkivHidApi.h"
#include "QkivTraceModule.h"

#include <thread>

/// A HID reader as a byte stream: each report carries a count and that many bytes. HID access has
/// nothing that an event loop could wait on, so a thread of the device's own blocks on the reports.
class QkivHidDevice : public QkivFifoDevice, private QkivTraceModule
{
    Q_OBJECT

public:
    /// An open device whose object name is the path, or null.
    static std::unique_ptr<QkivHidDevice> openPath(QkivHidApi& api, const QString& path);
    ~QkivHidDevice() override;

    void close() override;

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    explicit QkivHidDevice(std::unique_ptr<QkivHidApi::Connection> connection);

    void receiveReports();
    void reportLostBytes(qint64 count) const;
    void release();

    std::unique_ptr<QkivHidApi::Connection> m_connection;
    std::thread m_receiver;
};
