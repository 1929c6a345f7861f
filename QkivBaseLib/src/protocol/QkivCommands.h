/*
 * Gives the numbers that travel in a frame's header and payload, so a changed value no longer
 * matches what readers send and expect. The high byte of a command does real work: groupOf takes
 * it out, and by it the frame trace hides payloads and the protocol handler tells interrupts from
 * replies.
 */
#pragma once

#include <QtGlobal>

/// The codes of the reader protocol. docs/protocol.md gives each one's payload.
namespace Kiv {

/// The group in the high byte, the code in the low byte.
enum class Command : quint16 {
    GetReaderType = 0x0101,
    GetSerialNumber = 0x0102,
    GetHardwareRevision = 0x0103,
    GetSoftwareRevision = 0x0104,
    GetBootloaderRevision = 0x0105,
    GetSystem = 0x0106,
    GetState = 0x0107,
    GetStatusRegister = 0x0108,
    GetBuildInfo = 0x0109,
    GetName = 0x010A,
    SetName = 0x010B,
    GetLocation = 0x010C,
    SetLocation = 0x010D,

    SetHeartbeat = 0x0201,
    GetParameter = 0x0202,
    SetParameter = 0x0203,
    SaveSettings = 0x0204,
    RestoreFactorySettings = 0x0205,
    ActivateNotification = 0x0206,
    DeactivateNotification = 0x0207,
    SetHostInterface = 0x0208,
    SetBaudRate = 0x0209,

    Reboot = 0x0301,
    SwitchSystem = 0x0302,
    Bootloader = 0x03FF,

    GetGpioCaps = 0x0401,
    GetGpioDirection = 0x0402,
    SetGpioDirection = 0x0403,
    GetGpio = 0x0404,
    SetGpio = 0x0405,
    ClearGpio = 0x0406,

    GetAttenuation = 0x0501,
    SetAttenuation = 0x0502,
    GetFrequencies = 0x0503,
    SetFrequencies = 0x0504,
    GetSensitivity = 0x0505,
    SetSensitivity = 0x0506,
    GetListenBeforeTalk = 0x0507,
    SetListenBeforeTalk = 0x0508,
    SetAntennaPower = 0x0509,
    GetAntennaCount = 0x050A,
    GetAntennaSequence = 0x050B,
    SetAntennaSequence = 0x050C,
    SetWorkingAntenna = 0x050D,
    Analyze = 0x050E,

    // An Ok reply to this or to StopInventory makes the protocol handler discard state interrupts
    // queued before it, which tell of an earlier state.
    StartInventory = 0x0601,
    StopInventory = 0x0602,
    ReadTag = 0x0603,
    WriteTag = 0x0604,
    LockTag = 0x0605,
    KillTag = 0x0606,
    ReadByHandle = 0x0607,
    CustomTagCommand = 0x0608,
    AcknowledgeTag = 0x0609,

    Application = 0x0701,

    // The handler takes a frame of this group as an interrupt only when its status is Ok; with
    // another status it is a reply.
    HeartbeatInterrupt = 0x9001,
    TagEventInterrupt = 0x9002,
    StateInterrupt = 0x9003,
    StatusRegisterInterrupt = 0x9004,
    GpioInterrupt = 0x9005,
    NotificationInterrupt = 0x9006,
    ApplicationInterrupt = 0x9007,
};

enum class Group : quint8 {
    Identity = 0x01,
    Configuration = 0x02,
    System = 0x03,
    Gpio = 0x04,
    Radio = 0x05,
    Tags = 0x06,
    Application = 0x07,
    Interrupts = 0x90,
};

constexpr Group groupOf(Command command)
{
    // ReadTag, 0x0603, gives 0x06, Tags. A command from the wire can give a value without an
    // enumerator.
    return static_cast<Group>(static_cast<quint16>(command) >> 8);
}

enum class Status : quint8 {
    Ok = 0x00,
    // Not final: the handler goes on waiting for another reply to the same request, within a limit
    // of 30 time-outs.
    Pending = 0x01,
    UnknownCommand = 0x10,
    InvalidArgument = 0x11,
    UnknownParameter = 0x12,
    Refused = 0x13,
    // From here on each code has a TMIResult of its own in QkivReply::tagResult.
    TagNotInRange = 0xA0,
    MemoryOverrun = 0xA1,
    MemoryLocked = 0xA2,
    InsufficientPower = 0xA3,
    WrongPassword = 0xA4,
};

enum class ReaderState : quint8 {
    Idle = 0,
    Scanning = 1,
    // The handler drops state interrupts with a greater value, so a state added behind this one
    // needs that check changed.
    Waiting = 2,
};

enum class CustomTagCommand : quint8 {
    NxpSetReadProtect = 1,
    NxpResetReadProtect = 2,
    NxpControllerCommand = 3,
    GetHandle = 4,
    AirCommand = 5,
};

enum class AirCommand : quint16 {
    Em4325GetSensorData = 0xE001,
    Sl900aGetSensorValue = 0xE0AD,
};

enum class AnalysisFunction : quint8 {
    ReflectedPower = 1,
    Rssi = 2,
};

/// Notification ids of the passive family; plain numbers in the readers' interface.
namespace Notification {
enum Id : quint8 {
    AntennaPower = 0,
    Frequency = 1,
    InventoryEnd = 2,
    LbtRssi = 3,
    AntennaChanged = 4,
    ReflectedPower = 5,
    ReflectedPowerError = 6,
};
} // namespace Notification

constexpr int PasswordSize = 4;
constexpr int HandleSize = 2;

} // namespace Kiv
