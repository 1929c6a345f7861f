/*
 * Opens devices, finds the readers on them and owns the resulting objects. The ways of adding a
 * reader all end in attach(), which has the factory identify the device, initialises the reader,
 * settles a clash with one of the same id and hands the newcomer to keep(). From there m_readers
 * holds the owning reference until the reader's requestForDelete leads to drop(). Hot-plug signals
 * enter through watch() and, if automatic attaching is on, start the same path for USB readers.
 */
#include "QkivReaderManager.h"

#include "QkivDevices.h"
#include "QkivHidDevice.h"
#include "QkivKivReader.h"
#include "QkivReaderFactory.h"
#include "QkivUdevMonitor.h"

#include <QHostAddress>
#include <QPointer>
#include <QThread>

using namespace QkivGlobal;

namespace {

constexpr int TraceLevel = 1;

int bitsPerSecond(QkivReaderManager::SerialBaud baud)
{
    // The position in the list is the enumerator's value, so both must keep the same order: value
    // 2 gives 38400, and a value outside the list gives 115200.
    static const QList<int> rates = {115200, 57600, 38400, 19200, 9600};
    return rates.value(baud, rates.first());
}

} // namespace

QkivReaderManager::QkivReaderManager(QObject* parent)
    : QkivReaderManager(QkivSerialPortList::ports, QkivHidApi::system(), parent)
{
    // The delegated constructor has finished by now, so the manager can serve as parent, which
    // ties the monitor's lifetime to it.
    watch(*new QkivUdevMonitor(this));
}

QkivReaderManager::QkivReaderManager(PortList portList, QkivHidApi& hid, const QkivHotPlugMonitor& hotPlug,
                                     QObject* parent)
    : QkivReaderManager(std::move(portList), hid, parent)
{
    watch(hotPlug);
}

QkivReaderManager::QkivReaderManager(PortList portList, QkivHidApi& hid, QObject* parent)
    : QObject(parent)
    , QkivTraceModule("QkivReaderManager")
    , m_portList(std::move(portList))
    , m_hid(hid)
{
    qRegisterMetaType<QkivReaderDeviceInformation>();
    qRegisterMetaType<QkivReaderInterface*>();
}

// m_readers goes before the QObject base does, so readers released here by their last holder can
// still become children of the manager, and the base then deletes them without an event loop.
QkivReaderManager::~QkivReaderManager() = default;

void QkivReaderManager::watch(const QkivHotPlugMonitor& hotPlug)
{
    // Slots run in the order of connection, so a new reader is attached before deviceListsChanged
    // is emitted for it. A detached device only changes the lists; no reader is dropped here.
    connect(&hotPlug, &QkivHotPlugMonitor::deviceAttached, this, &QkivReaderManager::checkForNewDevice);
    connect(&hotPlug, &QkivHotPlugMonitor::deviceAttached, this, &QkivReaderManager::deviceListsChanged);
    connect(&hotPlug, &QkivHotPlugMonitor::deviceDetached, this, &QkivReaderManager::deviceListsChanged);
}

QkivReaderManager::AddResult QkivReaderManager::addReader(const QkivReaderDeviceInformation& device)
{
    return addReader(device.type, device.path);
}

QkivReaderManager::AddResult QkivReaderManager::addReader(DeviceType type, const QString& deviceName)
{
    switch (type) {
    case DEVICE_SERIAL:
        return addSerialReader(deviceName);
    case DEVICE_TCP:
        return addTcpReader(deviceName);
    case DEVICE_HID:
        return attach(QkivHidDevice::openPath(m_hid, deviceName), DEVICE_HID, deviceName);
    default:
        return ADD_CANNOT_OPEN;
    }
}

QkivReaderManager::AddResult QkivReaderManager::addSerialReader(const QString& port, SerialBaud baud,
                                                                bool hwFlowControl)
{
    const auto attempt = [&] {
        return attach(QkivDevices::openSerial(port, bitsPerSecond(baud), hwFlowControl), DEVICE_SERIAL, port);
    };
    // A port that has just appeared may not be ready for the first attempt.
    const AddResult result = attempt();
    // The second attempt follows whatever kept the first from ADD_OK, a port that opened but gave
    // no reader included, and its result is final.
    return result == ADD_OK ? result : attempt();
}

QkivReaderManager::AddResult QkivReaderManager::addTcpReader(const QString& address)
{
    const QStringList parts = address.split(':');
    // QHostAddress parses numeric addresses and looks up no names, so a host name leaves it null
    // and ends as ADD_CANNOT_OPEN.
    const QHostAddress host(parts.first());
    const quint16 port = parts.size() > 1 ? parts[1].toUShort() : DefaultTcpPort;
    return attach(host.isNull() ? nullptr : QkivDevices::openTcp(host, port), DEVICE_TCP, address);
}

QkivReaderManager::AddResult QkivReaderManager::attach(std::unique_ptr<QIODevice> device, DeviceType type,
                                                       const QString& name)
{
    if (!device) {
        trc(TraceLevel, "Could not open " + name + ".");
        return ADD_CANNOT_OPEN;
    }
    trc(TraceLevel, name + " opened.");

    std::unique_ptr<QkivKivReader> reader = QkivReaderFactory::createReader(std::move(device), type);
    // The factory returns the reader uninitialised, so this must succeed before its id is compared
    // below. On failure the unique_ptr deletes the reader.
    if (!reader || reader->initDevice() != RES_OK)
        return ADD_NO_READER;
    // The id contains the device name, so only a reader with the same module and serial number on
    // the same connection counts as a predecessor. One still online wins and the new object is
    // discarded; an offline one makes way.
    if (QkivReaderInterface* predecessor = readerInterface(reader->readerId())) {
        if (!predecessor->isOffline())
            return ADD_ALREADY_OPEN;
        predecessor->destroy();
        drop(predecessor); // already done, unless we were called from inside its destroy()
    }
    keep(std::move(reader));
    return ADD_OK;
}

void QkivReaderManager::keep(std::unique_ptr<QkivReaderInterface> reader)
{
    // Whoever lets go last, the manager or a call in progress, leaves the deletion to the event
    // loop. The manager becomes the parent for the case that no event loop runs any more.
    const auto dispose = [manager = QPointer<QObject>(this)](QkivReaderInterface* released) {
        // setParent() may be called only in the object's own thread, whereas deleteLater() may be
        // called from any.
        if (released->thread() == QThread::currentThread())
            released->setParent(manager);
        released->deleteLater();
    };
    // From here on keepAlive() yields a real reference; before a shared_ptr owns the reader it
    // yields null. The local copy also keeps the object valid if a slot of gotReader destroys it.
    const std::shared_ptr<QkivReaderInterface> kept(reader.release(), dispose);
    m_readers.push_back(kept);
    // The lambda holds a raw pointer because a shared_ptr stored in the reader's own connection
    // would keep the reader alive for good.
    connect(kept.get(), &QkivReaderInterface::requestForDelete, this, [this, object = kept.get()] { drop(object); });
    emit gotReader(kept.get());
}

void QkivReaderManager::drop(const QkivReaderInterface* reader)
{
    // The pointer is only compared, never dereferenced, so a reader that has already been dropped
    // does no harm.
    const auto isIt = [reader](const auto& kept) { return kept.get() == reader; };
    m_readers.erase(std::remove_if(m_readers.begin(), m_readers.end(), isIt), m_readers.end());
}

// Offline readers that are still kept are found too, which attach() relies on to replace them. The
// pointer stays owned by the manager.
QkivReaderInterface* QkivReaderManager::readerInterface(const QString& readerId) const
{
    for (const auto& reader : m_readers) {
        if (reader->readerId() == readerId)
            return reader.get();
    }
    return nullptr;
}

QList<QkivReaderDeviceInformation> QkivReaderManager::availablePortList() const
{
    QList<QkivReaderDeviceInformation> devices;
    // The description "USB Serial" and the name "ttyUSB0" are shown as "USB Serial (ttyUSB0)".
    for (const QkivSerialPortEntry& port : m_portList())
        devices.append(
            {DEVICE_SERIAL, port.description + " (" + port.name + ")", port.path, QVariant::fromValue(port.info)});
    return devices;
}

QList<QkivReaderDeviceInformation> QkivReaderManager::availableHidList() const
{
    QList<QkivReaderDeviceInformation> devices;
    for (const QkivHidApi::DeviceInfo& device : m_hid.readers())
        devices.append({DEVICE_HID, "HID-Reader " + device.serialNumber, device.path, device.path});
    return devices;
}

QList<QkivReaderDeviceInformation> QkivReaderManager::availableBonjourServices() const
{
    return {};
}

void QkivReaderManager::checkForNewDevice()
{
    if (!m_attachAutomatically)
        return;
    for (const QkivSerialPortEntry& port : m_portList()) {
        if (port.isUsbReader() && !isInUse(port))
            addSerialReader(port.path);
    }
}

bool QkivReaderManager::isInUse(const QkivSerialPortEntry& port) const
{
    return std::any_of(m_readers.begin(), m_readers.end(), [&port](const auto& reader) {
        return !reader->isOffline() && reader->deviceType() == DEVICE_SERIAL && reader->deviceName() == port.name;
    });
}

void QkivReaderManager::attachUsbReaderAutomatically(bool on)
{
    // Switching this on does not look at the ports by itself; the next deviceAttached signal does,
    // and then it goes through all of them.
    m_attachAutomatically = on;
    trc(TraceLevel, on ? "ON" : "OFF");
}
