/*
 * Answers identity queries from the device's shared DeviceIdentity and writes a new name or
 * location back to it. The handlers hold references to its fields instead of copies, so a revision
 * that an upload installs shows in the next answer. The status register is the one value kept
 * here, and setting it to something new interrupts the host.
 */
#include "IdentityFeature.h"

namespace Sim {

IdentityFeature::IdentityFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    DeviceIdentity& self = identity();
    serveNumber(Command::GetReaderType, self.typeWord);
    serveNumber(Command::GetSerialNumber, self.serialNumber);
    serveNumber(Command::GetHardwareRevision, self.hardwareRevision);
    serveNumber(Command::GetSoftwareRevision, self.softwareRevision);
    serveNumber(Command::GetBootloaderRevision, self.bootloaderRevision);
    serveText(Command::GetName, Command::SetName, self.name);
    serveText(Command::GetLocation, Command::SetLocation, self.location);
    device.onPlainCommand(Command::GetSystem, [&] { return QkivByteWriter().u8(self.system); });
    device.onPlainCommand(Command::GetStatusRegister, [this] { return QkivByteWriter().u64(m_statusRegister); });
    device.onPlainCommand(Command::GetBuildInfo, [&] {
        return QkivByteWriter()
            .blob(self.buildDate.toUtf8())
            .blob(self.buildTime.toUtf8())
            .blob(self.buildRevision.toUtf8());
    });
}

void IdentityFeature::configure(ScriptFields& fields)
{
    // The upper bound is that of a signed 64-bit number, so a scenario cannot set the register's
    // top bit.
    if (const auto bits = fields.take("statusRegister"))
        setStatusRegister(bits->integer(0, std::numeric_limits<qint64>::max()));
}

void IdentityFeature::describe(QStringList& lines) const
{
    lines << QString::asprintf("type 0x%08X", identity().typeWord)
          << QString::asprintf("softwareRevision 0x%08X", identity().softwareRevision)
          << "system " + QkivGlobal::readerSystemToString(identity().system).toLower() << "name " + identity().name
          << "location " + identity().location;
}

void IdentityFeature::setStatusRegister(quint64 bits)
{
    // Setting the same bits again sends nothing. reset() clears the register without coming
    // through here, so it sends no interrupt either.
    if (std::exchange(m_statusRegister, bits) != bits)
        device().sendInterrupt(Command::StatusRegisterInterrupt, QkivByteWriter().u64(bits).bytes());
}

// The handler keeps the reference for later requests, so the number must live as long as the
// handler; a temporary would dangle.
void IdentityFeature::serveNumber(Command command, const quint32& number)
{
    device().onPlainCommand(command, [&number] { return QkivByteWriter().u32(number); });
}

void IdentityFeature::serveText(Command get, Command set, QString& text)
{
    device().onPlainCommand(get, [&text] { return QkivByteWriter().blob(text.toUtf8()); });
    device().onCommand(set, [&text](QkivByteReader& request) {
        const QByteArray bytes = request.blob();
        // The limit counts UTF-8 bytes, not characters, so a two-byte letter such as "ü" uses up
        // two. A rejected request leaves the old text in place.
        if (!request.complete() || bytes.size() > DeviceIdentity::MaxTextSize)
            return Status::InvalidArgument;
        text = QString::fromUtf8(bytes);
        return Status::Ok;
    });
}

} // namespace Sim
