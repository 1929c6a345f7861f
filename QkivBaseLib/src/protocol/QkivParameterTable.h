#pragma once

#include "QkivParameters.h"
#include "QkivReaderIdentity.h"

/// What each reader parameter holds and which firmware has it, and which firmware brought the
/// features that are no parameter. A kernel is the low 16 bits of the software revision, and each
/// gate names the first kernel that has its feature; docs/protocol.md has the same tables. The
/// dialogs and the reader classes take their gates from here; the simulator keeps a copy of its own,
/// so that a mistake here shows as a difference rather than being shared.
namespace Kiv {

/// A feature that firmware from a kernel on has.
struct Gate
{
    enum TestBuild : quint8 {
        AsRelease, ///< a test build counts as the release of the same number
        AsNewest,  ///< a test build has every feature
    };

    quint16 firstKernel = 0;
    TestBuild testBuild = AsRelease;

    constexpr bool admits(quint32 softwareRevision) const
    {
        const quint16 kernel = testBuild == AsNewest ? QkivGlobal::markedKernelRevision(softwareRevision)
                                                     : QkivGlobal::kernelRevision(softwareRevision);
        return kernel >= firstKernel;
    }
};

/// For a parameter whose values have more than one size.
constexpr int AnySize = -1;

struct ParameterRow
{
    quint16 address;
    const char* name;
    int size; ///< in bytes
    Gate gate = {};
};

namespace VornParameter {
// clang-format off
constexpr ParameterRow Table[] = {
    {InventoryMode, "InventoryMode", 1},
    {PowerSafe, "PowerSafe", 3},
    {SendRssi, "SendRssi", 1},
    {TagIdHandler, "TagIdHandler", 1},
    {SendFrequency, "SendFrequency", 1, {0x0109}},
    {PostDetectRead, "PostDetectRead", 9, {0x0207}},
    {PowerSafeCount, "PowerSafeCount", 2, {0x0212}},
    {TestFrequency, "TestFrequency", 3},
    {TestRssi, "TestRssi", 3},
    {LinkFrequency, "LinkFrequency", 1, {0x0020}},
    {Coding, "Coding", 1, {0x0020}},
    {ModulationDepth, "ModulationDepth", 1},
    {EpcSize, "EpcSize", 1, {0x0107}},
    {SendHandle, "SendHandle", 1, {0x0117}},
    {SendPc, "SendPc", 1, {0x0117}},
    {QValues, "QValues", 3, {0x0201}},
    {QMethod, "QMethod", 1, {0x0201}},
    {Session, "Session", 1, {0x0201}},
    {InventoryRounds, "InventoryRounds", 1, {0x0201}},
    {SelectionMask1, "SelectionMask1", AnySize, {0x0206}},
    {SelectionMask2, "SelectionMask2", AnySize, {0x0206}},
    {ReadBlockSize, "ReadBlockSize", 1},
    {LongPreamble, "LongPreamble", 1},
    {SendRn16, "SendRn16", 1, {0x0221}},
    {QueryNxpBrandId, "QueryNxpBrandId", 1, {0x0221}},
    {LegacyRegisterDump, "LegacyRegisterDump", AnySize},
    {GConstant, "GConstant", 1},
    {RegisterDump, "RegisterDump", AnySize, {0x0108}},
    {MinimumAttenuation, "MinimumAttenuation", 1},
    {FrequencyOffset, "FrequencyOffset", 3},
    {DefaultFrequencyList, "DefaultFrequencyList", 1},
    {DefaultModulatorSettings, "DefaultModulatorSettings", 4},
    {AntennaCount, "AntennaCount", 1},
    {AutoReflectedPower, "AutoReflectedPower", 4},
    {OadPinMode, "OadPinMode", 1},
    {Tari, "Tari", 4},
    {Modulator, "Modulator", 9},
    {Predistortion, "Predistortion", AnySize},
};
// clang-format on

/// The gate of a parameter of the table; a parameter that is not in it has none.
constexpr Gate gateOf(Address address)
{
    for (const ParameterRow& row : Table) {
        if (row.address == address)
            return row.gate;
    }
    return {};
}
} // namespace VornParameter

/// Features of the passive family that are no parameter of their own.
namespace VornFeature {
constexpr Gate Sensitivity{0x0027};
constexpr Gate EngineeringDialog{0x0027, Gate::AsNewest};
constexpr Gate GpioPage{0x0031};
constexpr Gate NxpTransparentMode{0x0031, Gate::AsNewest};
constexpr Gate Analyze{0x0107};
constexpr Gate AnalyzeTime{0x0108};
constexpr Gate SingleTagValues{0x0119}; ///< InventoryMode 4 and TagIdHandler 2
constexpr Gate AntennaNotifications{0x0218};
} // namespace VornFeature

namespace TeskParameter {
// clang-format off
constexpr ParameterRow Table[] = {
    {SendRssi, "SendRssi", 1},
    {DifsInterval, "DifsInterval", 2, {0x0006}},
    {SifsInterval, "SifsInterval", 2, {0x0006}},
    {MaxBackoffInterval, "MaxBackoffInterval", 2, {0x0006}},
    {MaxTxRetries, "MaxTxRetries", 2, {0x0006}},
    {DeviceAddress, "DeviceAddress", 1},
    {FrequencyOffset, "FrequencyOffset", 3},
};
// clang-format on
} // namespace TeskParameter

/// Features of the active family.
namespace TeskFeature {
constexpr Gate GpioPage{0x0006};
constexpr Gate Radio{0x0006}; ///< the intervals, retries and attenuation of the RF page
constexpr Gate Frequency{0x0016};
constexpr Gate EngineeringDialog{0x0017};
} // namespace TeskFeature

} // namespace Kiv
