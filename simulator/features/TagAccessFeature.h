#pragma once

#include "DeviceFeature.h"
#include "SimulatedTag.h"

namespace Sim {

/// The commands that go to a single tag. It finds the tag, at the working antenna and on the
/// frequency of the list that suits it best, and leaves the rest to the tag's chip.
class TagAccessFeature : public DeviceFeature
{
public:
    explicit TagAccessFeature(SimulatedDevice& device);

private:
    using Selector = std::function<bool(const SimulatedTag&)>;
    using Operation = std::function<DeviceReply(SimulatedTag&)>;

    enum class Power {
        ToRead,
        ToWrite,
    };

    DeviceReply read(const Selector& selector, QkivByteReader& request);
    DeviceReply write(QkivByteReader& request);
    DeviceReply lock(QkivByteReader& request);
    DeviceReply kill(QkivByteReader& request);
    DeviceReply acknowledge(QkivByteReader& request);
    DeviceReply custom(QkivByteReader& request);
    DeviceReply airCommand(QkivByteReader& request);

    /// Runs the operation on the first selected tag that answers.
    DeviceReply onTag(const Selector& selector, Power power, const Operation& operation);
    std::optional<int> bestMargin(const SimulatedTag& tag) const;
};

} // namespace Sim
