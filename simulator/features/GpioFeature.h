#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// The GPIO pins. An output shows what the host drives, an input what is applied from outside.
class GpioFeature : public DeviceFeature
{
public:
    explicit GpioFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void reset() override { m_driven = 0; }
    void describe(QStringList& lines) const override;

    quint32 levels() const;
    void applyInputs(quint32 levels);

private:
    DeviceReply setDirection(QkivByteReader& request);
    DeviceReply drive(QkivByteReader& request, bool high);
    /// Tells the host when this changes a level.
    void assign(quint32& mask, quint32 value);

    quint32 m_driven = 0;
    quint32 m_applied = 0;
};

} // namespace Sim
