/*
 * Runs a SimulatedDevice in a thread of its own and gives other threads a blocking interface to
 * it. The methods hand small functions to call() or with(), which go through inThread() and
 * runAndWait(): the function runs in the device's thread while the caller waits, and its result or
 * exception comes back. Device state is thus touched by one thread and needs no lock here, and
 * callers get copies of it. Faults change how the device answers, and the log shows what the host
 * sent.
 */
#include "SimulatedReader.h"

#include "FeatureList.h"
#include "GpioFeature.h"
#include "IdentityFeature.h"
#include "InventoryFeature.h"
#include "NotificationFeature.h"
#include "QkivPipe.h"
#include "RadioFeature.h"
#include "SystemFeature.h"

namespace Sim {

SimulatedReader::SimulatedReader(const ReaderSpec& spec)
    : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName("simulator");
    // Functions invoked on this object run in the thread it lives in. It exists before the device,
    // so that even the device's construction can be sent there.
    m_context->moveToThread(&m_thread);
    m_thread.start();
    try {
        // The device and its features, with their timers, belong to the thread that creates them,
        // hence they are built inside. Features come before the set-ups, which look them up with
        // feature().
        inThread([&] {
            m_device = std::make_unique<SimulatedDevice>(spec.identity, spec.link);
            m_address = m_device->address();
            addFeatures(*m_device);
            for (const ReaderSpec::SetUp& setUp : spec.setUps)
                setUp(*m_device);
        });
    } catch (...) {
        // The destructor does not run when the constructor throws, and destroying a QThread that
        // still runs aborts the program. The device may not exist at this point, which reset()
        // tolerates.
        shutDown();
        throw;
    }
}

SimulatedReader::~SimulatedReader()
{
    shutDown();
}

void SimulatedReader::shutDown()
{
    // The device goes first, while its thread still handles events, because timers can be stopped
    // only from their own thread. After wait() nothing runs there any more and the members can be
    // destroyed from here.
    runAndWait([this] { m_device.reset(); });
    m_thread.quit();
    m_thread.wait();
}

void SimulatedReader::runAndWait(const std::function<void()>& function) const
{
    // A blocking queued call from the device's own thread would wait for itself forever. Functions
    // passed to call() may therefore use this class again and then run directly.
    const bool inside = QThread::currentThread() == &m_thread;
    QMetaObject::invokeMethod(m_context.get(), function, inside ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

std::unique_ptr<QIODevice> SimulatedReader::openPipe()
{
    auto ends = QkivPipe::createPair();
    // An object can be moved only from the thread it lives in, so the device's end is pushed over
    // before the device takes it.
    ends.second->moveToThread(&m_thread);
    call([&](SimulatedDevice& device) { device.attach(ends.second.release()); });
    return std::move(ends.first);
}

QString SimulatedReader::address() const
{
    // Set in the constructor and not changed afterwards, so it can be read without a trip to the
    // thread.
    return m_address;
}

int SimulatedReader::hostCount() const
{
    return call([](SimulatedDevice& device) { return device.hostCount(); });
}

void SimulatedReader::dropLink()
{
    call([](SimulatedDevice& device) { device.dropLink(); });
}

void SimulatedReader::reboot()
{
    // Asks for the firmware, also when the reader was started in the bootloader.
    call([](SimulatedDevice& device) { device.restart(QkivGlobal::SYSTEM_FIRMWARE); });
}

int SimulatedReader::restartCount() const
{
    return call([](SimulatedDevice& device) { return device.restartCount(); });
}

void SimulatedReader::addFault(const CommandFault& fault)
{
    call([&](SimulatedDevice& device) { device.addFault(fault); });
}

void SimulatedReader::answerAlways(Command command, const DeviceReply& reply)
{
    addFault(CommandFault::on(command).answer(reply));
}

void SimulatedReader::answerOnce(Command command, const DeviceReply& reply)
{
    addFault(CommandFault::on(command).answer(reply).once());
}

void SimulatedReader::refuse(Command command)
{
    addFault(CommandFault::on(command).refuse());
}

void SimulatedReader::refuseParameter(quint16 address)
{
    addFault(CommandFault::onParameterRead(address).refuse());
    addFault(CommandFault::onParameterWrite(address).refuse());
}

void SimulatedReader::answerParameter(quint16 address, const QByteArray& value)
{
    // The reply repeats the address before the value. The settings are not touched, so parameter()
    // may differ from what the host reads.
    addFault(CommandFault::onParameterRead(address).answer(QkivByteWriter().u16(address).blob(value)));
}

void SimulatedReader::clearFaults()
{
    call([](SimulatedDevice& device) { device.clearFaults(); });
}

void SimulatedReader::setSilent(bool silent)
{
    call([&](SimulatedDevice& device) { device.setSilent(silent); });
}

QList<LoggedCommand> SimulatedReader::log() const
{
    return call([](SimulatedDevice& device) { return QList<LoggedCommand>(device.log().begin(), device.log().end()); });
}

QList<Command> SimulatedReader::commands() const
{
    QList<Command> commands;
    for (const LoggedCommand& entry : log())
        commands.append(entry.command);
    return commands;
}

QByteArrayList SimulatedReader::payloads(Command command) const
{
    QByteArrayList payloads;
    for (const LoggedCommand& entry : log()) {
        if (entry.command == command)
            payloads.append(entry.payload);
    }
    return payloads;
}

int SimulatedReader::count(Command command) const
{
    return payloads(command).size();
}

QByteArrayList SimulatedReader::parameterWrites(quint16 address) const
{
    QByteArrayList values;
    for (const QByteArray& payload : payloads(Command::SetParameter)) {
        QkivByteReader request(payload);
        if (request.u16() == address)
            values.append(request.blob());
    }
    return values;
}

void SimulatedReader::clearLog()
{
    call([](SimulatedDevice& device) { device.clearLog(); });
}

DeviceIdentity SimulatedReader::identity() const
{
    return call([](SimulatedDevice& device) { return device.identity(); });
}

DeviceSettings SimulatedReader::settings() const
{
    return call([](SimulatedDevice& device) { return device.memory().current; });
}

DeviceSettings SimulatedReader::storedSettings() const
{
    return call([](SimulatedDevice& device) { return device.memory().stored; });
}

DeviceSettings SimulatedReader::factorySettings() const
{
    return call([](SimulatedDevice& device) { return device.memory().factory; });
}

void SimulatedReader::changeSettings(const std::function<void(DeviceSettings&)>& change)
{
    // The function runs in the device's thread while the caller waits, so it may refer to the
    // caller's locals, as setParameter() does.
    call([&](SimulatedDevice& device) { change(device.memory().current); });
}

QByteArray SimulatedReader::parameter(quint16 address) const
{
    return settings().parameters.value(address);
}

void SimulatedReader::setParameter(quint16 address, const QByteArray& value)
{
    changeSettings([&](DeviceSettings& settings) { settings.parameters.insert(address, value); });
}

int SimulatedReader::heartbeatMs() const
{
    return with<SystemFeature>(&SystemFeature::heartbeatMs);
}

bool SimulatedReader::antennaPower() const
{
    return with<RadioFeature>(&RadioFeature::antennaPower);
}

int SimulatedReader::workingAntenna() const
{
    return with<RadioFeature>(&RadioFeature::workingAntenna);
}

bool SimulatedReader::isNotificationActive(quint8 id) const
{
    return with<NotificationFeature>([&](NotificationFeature& notifications) { return notifications.isActive(id); });
}

quint32 SimulatedReader::gpioLevels() const
{
    return with<GpioFeature>(&GpioFeature::levels);
}

void SimulatedReader::setGpioInputs(quint32 levels)
{
    with<GpioFeature>([&](GpioFeature& gpio) { gpio.applyInputs(levels); });
}

void SimulatedReader::setStatusRegister(quint64 bits)
{
    with<IdentityFeature>([&](IdentityFeature& identity) { identity.setStatusRegister(bits); });
}

SimulatedTag SimulatedReader::tag(int index) const
{
    // at() throws std::out_of_range for a bad index, and inThread() passes it on to the caller.
    return with<TagPopulation>([&](TagPopulation& population) { return population.tags().at(index); });
}

SimulatedTag SimulatedReader::tag(const QByteArray& id) const
{
    return with<TagPopulation>([&](TagPopulation& population) { return population.tag(id); });
}

void SimulatedReader::addTag(const SimulatedTag& tag)
{
    with<TagPopulation>([&](TagPopulation& population) { population.add(tag); });
}

void SimulatedReader::removeTag(const QByteArray& id)
{
    with<TagPopulation>([&](TagPopulation& population) { population.remove(id); });
}

void SimulatedReader::changeTag(int index, const std::function<void(SimulatedTag&)>& change)
{
    with<TagPopulation>([&](TagPopulation& population) { change(population.tags().at(index)); });
}

void SimulatedReader::setTagPresent(bool present, int index)
{
    changeTag(index, [&](SimulatedTag& tag) { tag.reach.present = present; });
}

bool SimulatedReader::isScanning() const
{
    return with<InventoryFeature>(&InventoryFeature::isScanning);
}

qint64 SimulatedReader::readsSent() const
{
    return with<InventoryFeature>(&InventoryFeature::readsSent);
}

void SimulatedReader::sendRead(const QkivGlobal::TagEvent& event)
{
    with<InventoryFeature>([&](InventoryFeature& inventory) { inventory.sendRead(event); });
}

void SimulatedReader::sendNotification(quint8 id, const QByteArray& value)
{
    // Id 5 with the value 01 02 is sent as 05 01 02, with no length in between.
    sendInterrupt(Command::NotificationInterrupt, QkivByteWriter().u8(id).raw(value).bytes());
}

void SimulatedReader::sendInterrupt(Command kind, const QByteArray& payload)
{
    call([&](SimulatedDevice& device) { device.sendInterrupt(kind, payload); });
}

void SimulatedReader::sendBytes(const QByteArray& bytes)
{
    call([&](SimulatedDevice& device) { device.sendBytes(bytes); });
}

} // namespace Sim
