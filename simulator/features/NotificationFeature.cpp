/*
 * Keeps the set of notification ids that the host has switched on and drops every send whose id is
 * not in it. The activate and deactivate commands share setActive, which edits the set once exists
 * has checked the id against the reader's family and kernel. Callers, the console command
 * included, need not ask first, because the filter sits in send itself.
 */
#include "NotificationFeature.h"

namespace Sim {
namespace {

constexpr qint16 FreeChannelDbm = -83;
constexpr quint16 AntennaNotificationsKernel = 0x0218; // brings notifications 4 and 6

} // namespace

NotificationFeature::NotificationFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    device.onCommand(Command::ActivateNotification,
                     [this](QkivByteReader& request) { return setActive(request, true); });
    device.onCommand(Command::DeactivateNotification,
                     [this](QkivByteReader& request) { return setActive(request, false); });
    device.console().add("notify", {"id", "value"}, "send a notification, if it is activated",
                         [this](ScriptFields& arguments, QStringList&) {
                             QByteArray value;
                             arguments.read("value", value);
                             send(arguments.require("id").as<quint8>(), value);
                         });
}

void NotificationFeature::send(quint8 id, const QByteArray& value)
{
    if (isActive(id))
        device().sendInterrupt(Command::NotificationInterrupt, QkivByteWriter().u8(id).raw(value).bytes());
}

void NotificationFeature::announceChannel(quint32 frequency)
{
    send(Kiv::Notification::Frequency, QkivByteWriter().u24(frequency).bytes());
    // Each of the two is filtered by its own id, so a host may get one without the other. The
    // level goes out in two's complement: -83 becomes 0xFFAD.
    send(Kiv::Notification::LbtRssi, QkivByteWriter().u16(FreeChannelDbm).bytes());
}

bool NotificationFeature::exists(quint8 id) const
{
    if (!identity().isPassive() || id > Kiv::Notification::ReflectedPowerError)
        return false;
    const bool isAntennaNotification =
        id == Kiv::Notification::AntennaChanged || id == Kiv::Notification::ReflectedPowerError;
    // Kernel 0x0217 refuses the two antenna notifications and 0x0218 takes them. The other ids up
    // to the highest do not depend on the kernel.
    return !isAntennaNotification || identity().kernel() >= AntennaNotificationsKernel;
}

DeviceReply NotificationFeature::setActive(QkivByteReader& request, bool active)
{
    const quint8 id = request.u8();
    if (!request.complete() || !exists(id))
        return Status::InvalidArgument;
    // Repeating either command is Ok: the set ignores an id that is already in it, or already
    // gone.
    if (active)
        m_active.insert(id);
    else
        m_active.remove(id);
    return Status::Ok;
}

} // namespace Sim
