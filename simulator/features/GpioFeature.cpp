/*
 * Models the pins with two masks, what the host drives and what is applied from outside, which
 * levels() merges according to the direction setting. Requests and applied inputs change their
 * mask through assign(), which compares the levels before and after and interrupts the host only
 * when they differ. A reset clears the driven mask directly and sends nothing.
 */
#include "GpioFeature.h"

namespace Sim {

GpioFeature::GpioFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    const DeviceIdentity& self = identity();
    // By default each pin that can be an output is one: pins 0xF with outputs 0x3 give direction
    // 0x3.
    const quint32 direction = self.gpioPins & self.gpioOutputs;
    device.memory().changeAll([direction](DeviceSettings& set) { set.gpioDirection = direction; });

    device.onPlainCommand(Command::GetGpioCaps, [&self] {
        return QkivByteWriter()
            .u32(self.gpioPins)
            .u32(self.gpioPins & self.gpioOutputs)
            .u32(self.gpioPins & self.gpioInputs);
    });
    device.onPlainCommand(Command::GetGpioDirection, [this] { return QkivByteWriter().u32(settings().gpioDirection); });
    device.onPlainCommand(Command::GetGpio, [this] { return QkivByteWriter().u32(levels()); });
    serve(Command::SetGpioDirection, &GpioFeature::setDirection);
    device.onCommand(Command::SetGpio, [this](QkivByteReader& request) { return drive(request, true); });
    device.onCommand(Command::ClearGpio, [this](QkivByteReader& request) { return drive(request, false); });
}

void GpioFeature::configure(ScriptFields& fields)
{
    if (const auto direction = fields.take("gpioDirection"))
        device().memory().changeStored([&](DeviceSettings& set) { set.gpioDirection = direction->as<quint32>(); });
    if (const auto applied = fields.take("gpioLevels"))
        applyInputs(applied->as<quint32>());
}

void GpioFeature::describe(QStringList& lines) const
{
    lines << QString::asprintf("gpioDirection 0x%X", settings().gpioDirection)
          << QString::asprintf("gpioLevels 0x%X", levels());
}

quint32 GpioFeature::levels() const
{
    const quint32 outputs = settings().gpioDirection;
    // With pins 0xF, inputs 0xC, direction 0x3, driven 0x1 and applied 0x6, the result is 0x1 |
    // 0x4 = 0x5. The applied bit 0x2 is hidden because that pin is an output.
    return ((m_driven & outputs) | (m_applied & ~outputs & identity().gpioInputs)) & identity().gpioPins;
}

void GpioFeature::applyInputs(quint32 levels)
{
    assign(m_applied, levels);
}

DeviceReply GpioFeature::setDirection(QkivByteReader& request)
{
    const quint32 outputs = request.u32();
    if (!request.complete())
        return Status::InvalidArgument;
    assign(settings().gpioDirection, outputs & identity().gpioPins & identity().gpioOutputs);
    return Status::Ok;
}

DeviceReply GpioFeature::drive(QkivByteReader& request, bool high)
{
    // Pins that are not outputs at the moment are left out without an error; the reply is still
    // Ok.
    const quint32 pins = request.u32() & settings().gpioDirection;
    if (!request.complete())
        return Status::InvalidArgument;
    assign(m_driven, high ? m_driven | pins : m_driven & ~pins);
    return Status::Ok;
}

void GpioFeature::assign(quint32& mask, quint32 value)
{
    // The mask may be the direction setting itself, so the levels have to be worked out anew on
    // both sides of the write. Driving a pin that is already high changes nothing and stays quiet.
    const quint32 before = levels();
    mask = value;
    if (levels() != before)
        device().sendInterrupt(Command::GpioInterrupt, QkivByteWriter().u32(levels()).bytes());
}

} // namespace Sim
