#include "QkivHidDevice.h"

#include "QkivByteReader.h"
#include "QkivByteWriter.h"

#include <algorithm>
#include <utility>

namespace {
constexpr qint64 BytesPerReport = QkivHidApi::ReportSize - 1;
constexpr int ReadTimeOutMs = 50; // bounds how long closing takes; a report ends the wait at once
} // namespace

std::unique_ptr<QkivHidDevice> QkivHidDevice::openPath(QkivHidApi& api, const QString& path)
{
    auto connection = api.open(path);
    if (!connection)
        return nullptr;
    std::unique_ptr<QkivHidDevice> device(new QkivHidDevice(std::move(connection)));
    device->setObjectName(path);
    return device;
}

QkivHidDevice::QkivHidDevice(std::unique_ptr<QkivHidApi::Connection> connection)
    : QkivFifoDevice(std::make_shared<QkivFifo>())
    , QkivTraceModule("QkivHidDevice")
    , m_connection(std::move(connection))
    , m_receiver(&QkivHidDevice::receiveReports, this)
{
}

QkivHidDevice::~QkivHidDevice()
{
    release();
}

void QkivHidDevice::close()
{
    QIODevice::close();
    release();
}

qint64 QkivHidDevice::writeData(const char* data, qint64 size)
{
    for (qint64 offset = 0; offset < size; offset += BytesPerReport) {
        const QByteArray bytes(data + offset, static_cast<int>(std::min(BytesPerReport, size - offset)));
        const QByteArray report = QkivByteWriter().blob(bytes).bytes().leftJustified(QkivHidApi::ReportSize, '\0');
        if (!m_connection->writeReport(report))
            return -1;
    }
    return size;
}

void QkivHidDevice::receiveReports()
{
    // A device cannot be told to wait, and what it sends while the buffer is full is lost. Like a
    // run of dropped reads, a run of lost bytes is told as it begins and once half the room is free.
    qint64 lostBytes = 0;
    while (input().isOpen()) {
        const std::optional<QByteArray> report = m_connection->readReport(ReadTimeOutMs);
        if (!report)
            break;
        if (report->isEmpty())
            continue;
        QkivByteReader reader(*report);
        const QByteArray bytes = reader.blob();
        if (!reader.ok()) {
            warning("Dropped a report whose count exceeds its size");
        } else if (input().write(bytes)) {
            if (lostBytes > 0 && input().size() <= QkivFifo::Capacity / 2)
                reportLostBytes(std::exchange(lostBytes, 0));
        } else if (input().isOpen()) {
            if (lostBytes == 0)
                errorAtAnyLevel(
                    QString("Losing what the device sends: %1 bytes are waiting to be read").arg(input().size()));
            lostBytes += bytes.size();
        }
    }
    if (lostBytes > 0)
        reportLostBytes(lostBytes);
    input().close();
}

void QkivHidDevice::reportLostBytes(qint64 count) const
{
    errorAtAnyLevel(QString("Lost %1 bytes that the device sent, while too many were waiting").arg(count));
}

void QkivHidDevice::release()
{
    input().close();
    if (m_receiver.joinable())
        m_receiver.join();
    m_connection.reset();
}
