#pragma once

#include "QkivReaderDeviceInformation.h"
#include "QkivSerialPortList.h"
#include "QkivTraceModule.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QkivHidApi;
class QkivHotPlugMonitor;
class QkivReaderInterface;

/// Opens connections, identifies the readers on them and owns the reader objects. A lost reader is
/// kept until it is destroyed or the same reader is attached again.
class QkivReaderManager : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    enum SerialBaud {
        BAUD_115200 = 0,
        BAUD_57600 = 1,
        BAUD_38400 = 2,
        BAUD_19200 = 3,
        BAUD_9600 = 4,
    };

    enum AddResult {
        ADD_OK = 0,
        ADD_CANNOT_OPEN = 1,
        ADD_NO_READER = 2, ///< nothing answered, or the reader could not be initialised
        ADD_ALREADY_OPEN = 3,
    };

    using PortList = std::function<QList<QkivSerialPortEntry>()>;

    static constexpr quint16 DefaultTcpPort = 12345;

    /// Works with the machine's own ports and USB devices.
    explicit QkivReaderManager(QObject* parent = nullptr);
    /// Works with the given ones. The HID access must outlive the manager.
    QkivReaderManager(PortList portList, QkivHidApi& hid, const QkivHotPlugMonitor& hotPlug, QObject* parent = nullptr);
    ~QkivReaderManager() override;

    // Each of these blocks, and on success emits gotReader before it returns.
    AddResult addReader(const QkivReaderDeviceInformation& device);
    AddResult addSerialReader(const QString& port, SerialBaud baud = BAUD_115200, bool hwFlowControl = false);
    /// A numeric IP address, optionally followed by ":" and a port.
    AddResult addTcpReader(const QString& address);

    QList<QkivReaderDeviceInformation> availablePortList() const;
    QList<QkivReaderDeviceInformation> availableHidList() const;
    QList<QkivReaderDeviceInformation> availableBonjourServices() const;

    /// Null when no reader with this id is kept.
    QkivReaderInterface* readerInterface(const QString& readerId) const;

public slots:
    QkivReaderManager::AddResult addReader(QkivGlobal::DeviceType type, const QString& deviceName);
    /// While automatic attach is on, opens every USB serial reader that is not in use.
    void checkForNewDevice();
    void attachUsbReaderAutomatically(bool on);

signals:
    void gotReader(QkivReaderInterface* reader);
    /// USB devices were plugged in or removed.
    void deviceListsChanged();

private:
    QkivReaderManager(PortList portList, QkivHidApi& hid, QObject* parent);

    void watch(const QkivHotPlugMonitor& hotPlug);
    AddResult attach(std::unique_ptr<QIODevice> device, QkivGlobal::DeviceType type, const QString& name);
    void keep(std::unique_ptr<QkivReaderInterface> reader);
    void drop(const QkivReaderInterface* reader);
    bool isInUse(const QkivSerialPortEntry& port) const;

    PortList m_portList;
    QkivHidApi& m_hid;
    bool m_attachAutomatically = true;
    std::vector<std::shared_ptr<QkivReaderInterface>> m_readers;
};
