/*
 * Adds the configuration word and ReadProtect to a Gen2 chip. The word appears at an address of
 * the EPC bank but lives in a member, so read and write pick out that address and pass the rest to
 * Gen2Chip.
 */
#include "NxpChip.h"

#include "ScriptFields.h"

namespace Sim {
namespace {

bool isConfigWord(const MemoryAccess& access)
{
    // Only an access that starts at this word counts; one that starts earlier and runs across it
    // sees the bank's own bytes.
    return access.bank == Bank::Epc && access.address == NxpChip::ConfigWordAddress;
}

} // namespace

void NxpChip::configure(ScriptFields& fields)
{
    Gen2Chip::configure(fields);
    fields.read("configWord", configWord);
    fields.read("fixedBits", fixedBits);
    fields.read("readProtected", readProtected);
}

DeviceReply NxpChip::read(const MemoryAccess& access, quint8 count)
{
    if (!accepts(access.password))
        return Status::WrongPassword;
    // ReadProtect hides the banks, but the configuration word stays readable.
    if (!isConfigWord(access))
        return readProtected ? Status::MemoryLocked : Gen2Chip::read(access, count);
    // Counts of 0, 1 and 2 all give the whole word.
    if (count > WordSize)
        return Status::MemoryOverrun;
    return QkivByteWriter().u16(configWord);
}

DeviceReply NxpChip::write(const MemoryAccess& access, const QByteArray& data)
{
    if (!isConfigWord(access))
        return Gen2Chip::write(access, data);
    if (!accepts(access.password))
        return Status::WrongPassword;
    if (data.size() != WordSize)
        return Status::MemoryOverrun;
    if (!opens(LockSpace::Epc, access.password))
        return Status::MemoryLocked;
    // Ones toggle and zeros leave alone: with 0xD7BE fixed, writing 0x0041 turns 0x0040 into
    // 0x0001. Writing the same value again restores the old word.
    configWord ^= QkivByteReader(data).u16() & ~fixedBits;
    return Status::Ok;
}

DeviceReply NxpChip::customCommand(Kiv::CustomTagCommand kind, QkivByteReader& arguments)
{
    const bool protect = kind == Kiv::CustomTagCommand::NxpSetReadProtect;
    if (!protect && kind != Kiv::CustomTagCommand::NxpResetReadProtect)
        return Gen2Chip::customCommand(kind, arguments);
    const QByteArray password = arguments.raw(Kiv::PasswordSize);
    if (!arguments.complete())
        return Status::InvalidArgument;
    // Zeros pass only if the access password is zero, unlike in read and write.
    if (password != accessPassword())
        return Status::WrongPassword;
    readProtected = protect;
    return Status::Ok;
}

} // namespace Sim
