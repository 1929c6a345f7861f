/*
 * Names the 16-bit addresses that select a reader parameter, in one namespace per reader family,
 * since SendRssi and FrequencyOffset exist in both. The enums are unscoped, so an address converts
 * to a plain quint16 for comparisons and table rows.
 */
#pragma once

#include <QtGlobal>

/// The addresses of the reader parameters. docs/protocol.md gives each one's value.
namespace Kiv {

namespace VornParameter {
// An address added here also needs a row in QkivParameterTable.h; without one, gateOf returns a
// gate that admits every firmware.
enum Address : quint16 {
    InventoryMode = 0x0000,
    PowerSafe = 0x0001,
    SendRssi = 0x0002,
    TagIdHandler = 0x0003,
    SendFrequency = 0x0005,
    // Frames that get or set this one are traced without their payload, which could hold a
    // password.
    PostDetectRead = 0x0006,
    PowerSafeCount = 0x0007,
    TestFrequency = 0x0010,
    TestRssi = 0x0011,
    LinkFrequency = 0x0020,
    Coding = 0x0021,
    ModulationDepth = 0x0022,
    EpcSize = 0x0023,
    SendHandle = 0x0024,
    SendPc = 0x0025,
    QValues = 0x0026,
    QMethod = 0x0027,
    Session = 0x0028,
    InventoryRounds = 0x0029,
    SelectionMask1 = 0x002A,
    SelectionMask2 = 0x002B,
    ReadBlockSize = 0x002C,
    LongPreamble = 0x002D,
    SendRn16 = 0x002E,
    QueryNxpBrandId = 0x002F,
    LegacyRegisterDump = 0x0040,
    GConstant = 0x0041,
    RegisterDump = 0xFF00,
    MinimumAttenuation = 0xFF01,
    FrequencyOffset = 0xFF02,
    DefaultFrequencyList = 0xFF03,
    DefaultModulatorSettings = 0xFF04,
    AntennaCount = 0xFF05,
    AutoReflectedPower = 0xFF06,
    OadPinMode = 0xFF84,
    Tari = 0xFF85,
    Modulator = 0xFF86,
    Predistortion = 0xFF87,
};
} // namespace VornParameter

namespace TeskParameter {
enum Address : quint16 {
    SendRssi = 0x0002,
    DifsInterval = 0x0030,
    SifsInterval = 0x0031,
    MaxBackoffInterval = 0x0032,
    MaxTxRetries = 0x0033,
    DeviceAddress = 0x0034,
    FrequencyOffset = 0xFF02,
};
} // namespace TeskParameter

/// The values of VornParameter::TagIdHandler.
namespace TagIdHandler {
enum Value : quint8 {
    SendImmediately = 0,
    SendOnce = 1,
    // Needs kernel 0x0119 or later, by VornFeature::SingleTagValues.
    SendAndStop = 2,
};
} // namespace TagIdHandler

/// The value of VornParameter::InventoryMode that finds read-protected NXP tags.
constexpr quint8 NxpReadProtectedInventory = 3;

} // namespace Kiv
