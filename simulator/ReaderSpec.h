#pragma once

#include "ChipCatalogue.h"
#include "SimulatedDevice.h"

namespace Sim {

/// Describes a simulated reader before it starts: `passiveReader().withAntennas(4).withTag(plainTag())`.
/// Settings given here are the current and the stored ones; the factory settings stay as they are.
struct ReaderSpec
{
    using SetUp = std::function<void(SimulatedDevice&)>;

    ReaderSpec& overTcp(quint16 port = 0);
    ReaderSpec& overSerialPort(const QString& path = {});

    ReaderSpec& withType(quint32 typeWord);
    ReaderSpec& withApplication(quint8 id);
    ReaderSpec& withSerialNumber(quint32 number);
    ReaderSpec& withHardwareRevision(quint32 revision);
    ReaderSpec& withSoftwareRevision(quint32 revision);
    ReaderSpec& withName(const QString& name, const QString& location = {});
    ReaderSpec& withAntennas(quint8 count);
    ReaderSpec& withGpio(quint32 pins, quint32 usableAsOutput, quint32 usableAsInput);
    ReaderSpec& inBootloader();

    ReaderSpec& withTag(const SimulatedTag& tag) { return withTags({tag}); }
    ReaderSpec& withTags(std::vector<SimulatedTag> tags);
    /// 0 is as fast as the link takes them.
    ReaderSpec& withReadRate(int readsPerSecond);
    /// Each inventory sends exactly this many reads.
    ReaderSpec& withReadLimit(int reads);
    ReaderSpec& withParameter(quint16 address, const QByteArray& value);
    ReaderSpec& withSettings(std::function<void(DeviceSettings&)> change);
    ReaderSpec& withFault(const CommandFault& fault);
    ReaderSpec& withRestartTime(int ms);

    /// Anything else; it runs in the device's thread before the first request.
    ReaderSpec& with(SetUp setUp);
    template <typename Feature, typename Change>
    ReaderSpec& with(Change change)
    {
        return with([change](SimulatedDevice& device) { change(device.feature<Feature>()); });
    }

    DeviceIdentity identity;
    LinkSpec link;
    std::vector<SetUp> setUps;
};

/// A VORN RM1 with one antenna and firmware that has every parameter, on a free TCP port.
ReaderSpec passiveReader();
/// A TESK RM1, on a free TCP port.
ReaderSpec activeReader();

} // namespace Sim
