/*
 * Serves the commands that act on the reader as a whole: heartbeat, link settings, saving and
 * restoring, restarts. Each handler with arguments reads all of them, then checks complete(), and
 * changes state only after that check. The host interface and baud rate go through changeStored(),
 * while SaveSettings copies the whole current set over the stored one.
 */
#include "SystemFeature.h"

namespace Sim {

using QkivGlobal::SYSTEM_BOOTLOADER;
using QkivGlobal::SYSTEM_FIRMWARE;

SystemFeature::SystemFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    m_heartbeat.callOnTimeout([&device] { device.sendInterrupt(Command::HeartbeatInterrupt); });

    serve(Command::SetHeartbeat, &SystemFeature::setHeartbeat);
    serve(Command::SetHostInterface, &SystemFeature::setHostInterface);
    serve(Command::SetBaudRate, &SystemFeature::setBaudRate);
    device.onPlainCommand(Command::SaveSettings, [&device] {
        device.memory().stored = device.memory().current;
        return Status::Ok;
    });
    device.onPlainCommand(Command::RestoreFactorySettings, [this] { return restoreFactorySettings(); });
    device.onPlainCommand(Command::Reboot, [this] { return restartInto(SYSTEM_FIRMWARE); });
    device.onPlainCommand(Command::SwitchSystem, [this] {
        // Firmware leads to the bootloader, any other state back to the firmware.
        return restartInto(identity().system == SYSTEM_FIRMWARE ? SYSTEM_BOOTLOADER : SYSTEM_FIRMWARE);
    });
}

void SystemFeature::describe(QStringList& lines) const
{
    lines << QString("heartbeatMs %1").arg(heartbeatMs());
}

DeviceReply SystemFeature::setHeartbeat(QkivByteReader& request)
{
    const bool on = request.flag();
    const quint16 intervalMs = request.u16();
    // An interval of 0 is refused only when switching on, because a QTimer at 0 fires on every
    // pass of the event loop.
    if (!request.complete() || (on && intervalMs == 0))
        return Status::InvalidArgument;
    if (on)
        m_heartbeat.start(intervalMs);
    else
        m_heartbeat.stop();
    return Status::Ok;
}

DeviceReply SystemFeature::setHostInterface(QkivByteReader& request)
{
    // USART, CDC, HID and the debug port; the passive family adds RS485 and USART with flow control.
    constexpr quint8 FirstInterface = 1;
    constexpr quint8 LastActiveInterface = 4;
    constexpr quint8 LastPassiveInterface = 6;
    // Code 5 is thus taken by a passive reader and refused by any other.
    const quint8 lastInterface = identity().isPassive() ? LastPassiveInterface : LastActiveInterface;
    const quint8 code = request.u8();
    if (!request.complete() || code < FirstInterface || code > lastInterface)
        return Status::InvalidArgument;
    device().memory().changeStored([code](DeviceSettings& set) { set.hostInterface = code; });
    return Status::Ok;
}

DeviceReply SystemFeature::setBaudRate(QkivByteReader& request)
{
    const quint32 rate = request.u24();
    if (!request.complete() || rate == 0)
        return Status::InvalidArgument;
    device().memory().changeStored([rate](DeviceSettings& set) { set.baudRate = rate; });
    return Status::Ok;
}

DeviceReply SystemFeature::restoreFactorySettings()
{
    SettingsMemory& memory = device().memory();
    // Goes right to left: stored takes the factory set, then current copies it, so unsaved changes
    // are lost too.
    memory.current = memory.stored = memory.factory;
    // The heartbeat runs in the timer, outside the settings, so the copy above does not end it.
    m_heartbeat.stop();
    return Status::Ok;
}

DeviceReply SystemFeature::restartInto(QkivGlobal::ReaderSystem system)
{
    device().restart(system);
    return DeviceReply::none();
}

} // namespace Sim
