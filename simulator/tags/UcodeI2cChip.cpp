/*
 * Answers reads of one register address in the EPC bank with the next value of a scripted series
 * and leaves other reads to NxpChip.
 */
#include "UcodeI2cChip.h"

namespace Sim {
namespace {

constexpr quint32 Model = 0xE200680D;
constexpr int UserBytes = 416;
constexpr int EpcBankBytes = 24;
constexpr quint16 IndicatorAndReservedBits = 0xF020;
constexpr quint16 DownloadRegisterAddress = 0x1F; // in the EPC bank

} // namespace

UcodeI2cChip::UcodeI2cChip()
    : NxpChip(Model, UserBytes)
{
    fixedBits = IndicatorAndReservedBits;
    setMemory(Bank::Epc, memory(Bank::Epc).leftJustified(EpcBankBytes, '\0'));
}

void UcodeI2cChip::configure(ScriptFields& fields)
{
    NxpChip::configure(fields);
    downloads.configure(fields, "downloads");
}

DeviceReply UcodeI2cChip::read(const MemoryAccess& access, quint8 count)
{
    // Up to two words count as a register read: the register, then the configuration word.
    const bool isRegister =
        access.bank == Bank::Epc && access.address == DownloadRegisterAddress && count <= 2 * WordSize;
    if (!isRegister || !accepts(access.password) || readProtected)
        return NxpChip::read(access, count);
    // The series moves on after the checks above, so a read handed to NxpChip uses up no value.
    downloads.advance(m_downloadRegister);
    QkivByteWriter words;
    words.u16(m_downloadRegister);
    return count > WordSize ? words.u16(configWord) : words;
}

} // namespace Sim
