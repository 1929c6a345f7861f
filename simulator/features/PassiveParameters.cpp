/*
 * Fills ParameterFeature with the parameters of a passive reader. They come in three groups:
 * settings that the host writes, production data that outlives a factory reset, and readings that
 * are computed when asked for. The first two are tables handed over row by row; the rest bring
 * their own functions. The only state here is the reference to ParameterFeature, which holds the
 * definitions and serves them afterwards.
 */
#include "PassiveParameters.h"

#include "ParameterFeature.h"
#include "QkivBytes.h"
#include "QkivParameters.h"
#include "RadioFeature.h"
#include "SimulatedTag.h"

namespace Sim {
namespace {

using namespace Kiv::VornParameter;

constexpr quint16 SingleTagKernel = 0x0119; // brings inventory mode 4 and tag id handler 2
constexpr quint16 RegisterDumpKernel = 0x0108;
constexpr int RegisterDumpSize = 41;
constexpr int PredistortionTableSize = 251;
constexpr quint8 GainConstant = 76;

// The highest value of each Gen2 link setting: 640 kHz, Miller 8, dynamic, S3.
constexpr quint8 HighestLinkFrequency = 6;
constexpr quint8 HighestCoding = 3;
constexpr quint8 HighestQMethod = 1;
constexpr quint8 HighestSession = 3;

// Builds a check for one byte from 0 to highest. The size is tested first, so an empty value is
// never indexed. Without the cast, 0xFF would count as -1 where char is signed, and pass.
ParameterFeature::Check upTo(quint8 highest)
{
    return [highest](const QByteArray& value) { return value.size() == 1 && static_cast<quint8>(value[0]) <= highest; };
}

// The value is a bank byte, a 32-bit number, a bit count and then as many mask bytes as that count
// needs. The factory value 01 00000020 00 has a count of 0, so no mask bytes follow. The reads
// have to keep this order, and complete() can judge the value only after the last of them.
bool isSelectionMask(const QByteArray& value)
{
    QkivByteReader mask(value);
    const Bank bank{mask.u8()};
    mask.u32();
    const int bitCount = mask.u8();
    mask.raw(QkivGlobal::bitCountTobyteCount(bitCount));
    // A tag cannot be selected by its passwords.
    return mask.complete() && bank >= Bank::Epc && bank <= Bank::User;
}

/// 00 01 02 and so on, so that a byte's value tells its place.
QByteArray ramp(int size)
{
    // No byte repeats up to a size of 256: the 251 bytes of the predistortion table end at 0xFA.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}

} // namespace

PassiveParameters::PassiveParameters(SimulatedDevice& device)
    : DeviceFeature(device)
    , m_parameters(device.feature<ParameterFeature>())
{
    defineSettings();
    defineProductionData();
    defineChipReadings();
}

void PassiveParameters::defineSettings()
{
    // For settings whose highest value came with SingleTagKernel. With a newest of 4, kernel
    // 0x0118 takes 0 to 3 and 0x0119 takes 0 to 4. The kernel is looked up at each write, not when
    // the table is built.
    const auto upToNewest = [this](quint8 newest) {
        return [this, newest](const QByteArray& value) {
            const int highest = identity().kernel() >= SingleTagKernel ? newest : newest - 1;
            return value.size() == 1 && static_cast<quint8>(value[0]) <= highest;
        };
    };
    // Each row gives the address, the factory value, the first kernel and the check. A row without
    // a kernel exists in all of them, and one without a check takes any value of the factory
    // value's size: QValues takes any three bytes, from kernel 0x0201 on.
    const ParameterFeature::Setting table[] = {
        {InventoryMode, hexBytes("02"), 0, upToNewest(4)},
        {PowerSafe, hexBytes("00 00FA")},
        {SendRssi, hexBytes("01")},
        {TagIdHandler, hexBytes("00"), 0, upToNewest(Kiv::TagIdHandler::SendAndStop)},
        {SendFrequency, hexBytes("00"), 0x0109},
        {PostDetectRead, hexBytes("00 02 0000 04 00000000"), 0x0207},
        {PowerSafeCount, hexBytes("0001"), 0x0212},
        {LinkFrequency, hexBytes("02"), 0x0020, upTo(HighestLinkFrequency)},
        {Coding, hexBytes("01"), 0x0020, upTo(HighestCoding)},
        {ModulationDepth, hexBytes("5A")},
        {EpcSize, hexBytes("00"), 0x0107},
        {SendHandle, hexBytes("00"), 0x0117},
        {SendPc, hexBytes("00"), 0x0117},
        {QValues, hexBytes("04 00 0F"), 0x0201},
        {QMethod, hexBytes("01"), 0x0201, upTo(HighestQMethod)},
        {Session, hexBytes("00"), 0x0201, upTo(HighestSession)},
        {InventoryRounds, hexBytes("0A"), 0x0201},
        {SelectionMask1, hexBytes("01 00000020 00"), 0x0206, isSelectionMask},
        {SelectionMask2, hexBytes("01 00000020 00"), 0x0206, isSelectionMask},
        {ReadBlockSize, hexBytes("10")},
        {LongPreamble, hexBytes("01")},
        {SendRn16, hexBytes("00"), 0x0221},
        {QueryNxpBrandId, hexBytes("00"), 0x0221},
        {OadPinMode, hexBytes("00")},
        {Tari, hexBytes("00 01 01 01")},
        {Modulator, hexBytes("00 00 00 00 00 00 00 00 00")},
    };
    for (const auto& setting : table)
        m_parameters.defineSetting(setting);
}

void PassiveParameters::defineProductionData()
{
    const ParameterFeature::Setting table[] = {
        {MinimumAttenuation, hexBytes("00")},         {FrequencyOffset, hexBytes("000000")},
        {DefaultFrequencyList, hexBytes("00")},       {DefaultModulatorSettings, hexBytes("00203F00")},
        {AutoReflectedPower, hexBytes("0A 05 03E8")},
    };
    for (const auto& setting : table)
        m_parameters.definePermanent(setting);
    // A write here acts on the radio instead of the settings, so this parameter needs functions of
    // its own rather than a row in the table.
    m_parameters.define(AntennaCount, {0, [] { return QkivByteWriter().u8(DeviceIdentity::MaxAntennas); },
                                       [this](const QByteArray& value) { return setAntennaCount(value); }});
}

void PassiveParameters::defineChipReadings()
{
    // One byte is accepted but not kept; a read gives the same table before and after.
    const auto takeBitShift = [](const QByteArray& value) {
        return value.size() == 1 ? Status::Ok : Status::InvalidArgument;
    };
    // RegisterDump takes its place: the old address is then unknown, to a write as well.
    m_parameters.define(LegacyRegisterDump, {0, [] { return ramp(RegisterDumpSize); }, nullptr, RegisterDumpKernel});
    // The two dumps never exist together: kernel 0x0107 knows only the old address and 0x0108 only
    // this one. With no write function, a write to a known address is refused.
    m_parameters.define(RegisterDump, {RegisterDumpKernel, [] { return ramp(RegisterDumpSize); }, nullptr});
    m_parameters.define(GConstant, {0, [] { return QkivByteWriter().u8(GainConstant); }, nullptr});
    m_parameters.define(Predistortion, {0, [] { return ramp(PredistortionTableSize); }, takeBitShift});
}

Status PassiveParameters::setAntennaCount(const QByteArray& value)
{
    // The count means something only if the value is one byte long, which the condition below
    // tests first.
    const quint8 count = QkivByteReader(value).u8();
    if (value.size() != 1 || count < 1 || count > DeviceIdentity::MaxAntennas)
        return Status::InvalidArgument;
    // Writing the present count again must change nothing: useAntennas would replace the host's
    // antenna sequence and go back to antenna 1.
    if (count != identity().antennas)
        device().feature<RadioFeature>().useAntennas(count);
    return Status::Ok;
}

} // namespace Sim
