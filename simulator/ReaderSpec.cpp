/*
 * Collects the description of a simulated reader in two ways. Identity and link are plain values,
 * written at once, where a later call overwrites an earlier one. The rest becomes functions in
 * setUps, which SimulatedReader runs in the order of the calls, in the device's thread and after
 * the features have been added. The methods return the spec itself, so calls can be chained.
 */
#include "ReaderSpec.h"

#include "InventoryFeature.h"
#include "ParameterFeature.h"

namespace Sim {

ReaderSpec& ReaderSpec::overTcp(quint16 port)
{
    link = {LinkSpec::Kind::Tcp, port, {}};
    return *this;
}

ReaderSpec& ReaderSpec::overSerialPort(const QString& path)
{
    link = {LinkSpec::Kind::Serial, 0, path};
    return *this;
}

ReaderSpec& ReaderSpec::withType(quint32 typeWord)
{
    identity.typeWord = typeWord;
    return *this;
}

ReaderSpec& ReaderSpec::withApplication(quint8 id)
{
    // This changes the type word that is there already, so it has to come after withType(), which
    // replaces the whole word.
    identity.typeWord = QkivGlobal::readerTypeWithApplication(identity.typeWord, id);
    return *this;
}

ReaderSpec& ReaderSpec::withSerialNumber(quint32 number)
{
    identity.serialNumber = number;
    return *this;
}

ReaderSpec& ReaderSpec::withHardwareRevision(quint32 revision)
{
    identity.hardwareRevision = revision;
    return *this;
}

ReaderSpec& ReaderSpec::withSoftwareRevision(quint32 revision)
{
    identity.softwareRevision = revision;
    return *this;
}

ReaderSpec& ReaderSpec::withName(const QString& name, const QString& location)
{
    identity.name = name;
    identity.location = location;
    return *this;
}

ReaderSpec& ReaderSpec::withAntennas(quint8 count)
{
    identity.antennas = count;
    return *this;
}

ReaderSpec& ReaderSpec::withGpio(quint32 pins, quint32 usableAsOutput, quint32 usableAsInput)
{
    identity.gpioPins = pins;
    identity.gpioOutputs = usableAsOutput;
    identity.gpioInputs = usableAsInput;
    return *this;
}

ReaderSpec& ReaderSpec::inBootloader()
{
    identity.system = QkivGlobal::SYSTEM_BOOTLOADER;
    return *this;
}

ReaderSpec& ReaderSpec::withTags(std::vector<SimulatedTag> tags)
{
    // The tags move into the function, which only reads them, so one spec can start several
    // readers with the same tags.
    return with<TagPopulation>([tags = std::move(tags)](TagPopulation& population) {
        for (const SimulatedTag& tag : tags)
            population.add(tag);
    });
}

ReaderSpec& ReaderSpec::withReadRate(int readsPerSecond)
{
    return with<InventoryFeature>([=](InventoryFeature& inventory) { inventory.readsPerSecond = readsPerSecond; });
}

ReaderSpec& ReaderSpec::withReadLimit(int reads)
{
    return with<InventoryFeature>([=](InventoryFeature& inventory) { inventory.readLimit = reads; });
}

ReaderSpec& ReaderSpec::withParameter(quint16 address, const QByteArray& value)
{
    return with<ParameterFeature>([=](ParameterFeature& parameters) { parameters.preset(address, value); });
}

ReaderSpec& ReaderSpec::withSettings(std::function<void(DeviceSettings&)> change)
{
    return with([change = std::move(change)](SimulatedDevice& device) { device.memory().changeStored(change); });
}

ReaderSpec& ReaderSpec::withFault(const CommandFault& fault)
{
    // The fault is captured by copy, as the function runs later, when the caller's object may be
    // gone.
    return with([=](SimulatedDevice& device) { device.addFault(fault); });
}

ReaderSpec& ReaderSpec::withRestartTime(int ms)
{
    return with([=](SimulatedDevice& device) { device.setRestartTime(ms); });
}

ReaderSpec& ReaderSpec::with(SetUp setUp)
{
    setUps.push_back(std::move(setUp));
    return *this;
}

ReaderSpec passiveReader()
{
    return {};
}

ReaderSpec activeReader()
{
    // The chain yields a reference to the temporary; returning by value copies the spec before the
    // temporary goes.
    return ReaderSpec().withType(0x02000001).withSerialNumber(0x00002001);
}

} // namespace Sim
