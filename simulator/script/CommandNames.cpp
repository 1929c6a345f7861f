/*
 * Translates between command names and command codes, with one table for both directions:
 * commandsByName hands out the table itself, and commandName searches it backwards.
 */
#include "CommandNames.h"

namespace Sim {

// The reference stays valid until the program ends, since it refers to a static local. Names are
// matched exactly, including case, so "getname" is not found.
const QMap<QString, Kiv::Command>& commandsByName()
{
    using Kiv::Command;
    // Built once, on the first call; the language makes that initialisation safe when several
    // threads arrive together. QMap sorts by key, so a walk over it goes by name and not in the
    // order written here. A new command needs just one entry for both directions.
    static const QMap<QString, Command> commands = {
        {"GetReaderType", Command::GetReaderType},
        {"GetSerialNumber", Command::GetSerialNumber},
        {"GetHardwareRevision", Command::GetHardwareRevision},
        {"GetSoftwareRevision", Command::GetSoftwareRevision},
        {"GetBootloaderRevision", Command::GetBootloaderRevision},
        {"GetSystem", Command::GetSystem},
        {"GetState", Command::GetState},
        {"GetStatusRegister", Command::GetStatusRegister},
        {"GetBuildInfo", Command::GetBuildInfo},
        {"GetName", Command::GetName},
        {"SetName", Command::SetName},
        {"GetLocation", Command::GetLocation},
        {"SetLocation", Command::SetLocation},
        {"SetHeartbeat", Command::SetHeartbeat},
        {"GetParameter", Command::GetParameter},
        {"SetParameter", Command::SetParameter},
        {"SaveSettings", Command::SaveSettings},
        {"RestoreFactorySettings", Command::RestoreFactorySettings},
        {"ActivateNotification", Command::ActivateNotification},
        {"DeactivateNotification", Command::DeactivateNotification},
        {"SetHostInterface", Command::SetHostInterface},
        {"SetBaudRate", Command::SetBaudRate},
        {"Reboot", Command::Reboot},
        {"SwitchSystem", Command::SwitchSystem},
        {"Bootloader", Command::Bootloader},
        {"GetGpioCaps", Command::GetGpioCaps},
        {"GetGpioDirection", Command::GetGpioDirection},
        {"SetGpioDirection", Command::SetGpioDirection},
        {"GetGpio", Command::GetGpio},
        {"SetGpio", Command::SetGpio},
        {"ClearGpio", Command::ClearGpio},
        {"GetAttenuation", Command::GetAttenuation},
        {"SetAttenuation", Command::SetAttenuation},
        {"GetFrequencies", Command::GetFrequencies},
        {"SetFrequencies", Command::SetFrequencies},
        {"GetSensitivity", Command::GetSensitivity},
        {"SetSensitivity", Command::SetSensitivity},
        {"GetListenBeforeTalk", Command::GetListenBeforeTalk},
        {"SetListenBeforeTalk", Command::SetListenBeforeTalk},
        {"SetAntennaPower", Command::SetAntennaPower},
        {"GetAntennaCount", Command::GetAntennaCount},
        {"GetAntennaSequence", Command::GetAntennaSequence},
        {"SetAntennaSequence", Command::SetAntennaSequence},
        {"SetWorkingAntenna", Command::SetWorkingAntenna},
        {"Analyze", Command::Analyze},
        {"StartInventory", Command::StartInventory},
        {"StopInventory", Command::StopInventory},
        {"ReadTag", Command::ReadTag},
        {"WriteTag", Command::WriteTag},
        {"LockTag", Command::LockTag},
        {"KillTag", Command::KillTag},
        {"ReadByHandle", Command::ReadByHandle},
        {"CustomTagCommand", Command::CustomTagCommand},
        {"AcknowledgeTag", Command::AcknowledgeTag},
        {"Application", Command::Application},
    };
    return commands;
}

// Searches the values one by one, as the map is ordered by name and not by code. That is fine for
// messages, but costs more than a lookup by name.
QString commandName(Kiv::Command command)
{
    // The second argument is the fallback for a code that is not in the table. It is padded to
    // four digits, so a code of 0x12 becomes "0x0012".
    return commandsByName().key(command, QString::asprintf("0x%04X", static_cast<quint16>(command)));
}

} // namespace Sim
