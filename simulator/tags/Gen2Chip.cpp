/*
 * Keeps the memory of a Gen2 chip and applies passwords, locks and kill to it. Id, PC word and
 * both passwords have no members of their own: they are read from and written into the banks, so a
 * memory write changes them too. Reads and writes first pass checkRange for bank, password and
 * size, then opensRange for the locks where these matter. Setters and configure skip those checks
 * and change the chip directly.
 */
#include "Gen2Chip.h"

#include "QkivCRC.h"
#include "ScriptFields.h"

namespace Sim {
namespace {

// Byte offsets in the reserved and the EPC bank.
constexpr int KillPasswordOffset = 0;
constexpr int AccessPasswordOffset = 4;
constexpr int CrcOffset = 0;
constexpr int PcOffset = 2;
constexpr int EpcOffset = 4;

constexpr int EpcCapacity = 16;
// The top five bits of the PC word hold the EPC length in words, hence at most 31 words or 62
// bytes.
constexpr int PcLengthShift = 11;
constexpr int MaxEpcWords = 31;
constexpr int MaxOpenEndedRead = 200;
constexpr int MaxBankSize = 0x10000 * Gen2Chip::WordSize;
constexpr quint32 TidSerialNumber = 0x0001E240;

QByteArray zeros(int size)
{
    return QByteArray(size, '\0');
}

// Rounds up to an even number of bytes: 3 becomes 4, and 4 stays 4.
int wholeWords(int size)
{
    return size + size % Gen2Chip::WordSize;
}

QByteArray padded(const QByteArray& data)
{
    return data.leftJustified(wholeWords(data.size()), '\0');
}

bool isZero(const QByteArray& password)
{
    return password == zeros(Kiv::PasswordSize);
}

bool isPermanent(LockMode mode)
{
    return mode == LockMode::PermanentlyLocked || mode == LockMode::PermanentlyUnlocked;
}

} // namespace

Gen2Chip::Gen2Chip(quint32 model, int userBytes)
{
    setMemory(Bank::Reserved, zeros(2 * Kiv::PasswordSize));
    // With a PC word of 0 the id is empty until setId or a write gives it a length.
    setMemory(Bank::Epc, zeros(EpcOffset + EpcCapacity));
    setMemory(Bank::Tid, QkivByteWriter().u32(model).u32(TidSerialNumber).bytes());
    setMemory(Bank::User, zeros(userBytes));
    setLockMode(LockSpace::Tid, LockMode::PermanentlyLocked);
}

void Gen2Chip::configure(ScriptFields& fields)
{
    TagChip::configure(fields);
    if (const auto tid = fields.take("tid"))
        setMemory(Bank::Tid, padded(tid->bytes()));
    // The size has to be set before the contents, which are laid over the start of the bank and
    // enlarge it if they are longer. In the other order the zeros would wipe them out.
    if (const auto size = fields.take("userBytes"))
        setMemory(Bank::User, padded(zeros(static_cast<int>(size->integer(0, MaxBankSize)))));
    if (const auto user = fields.take("user"))
        overwrite(Bank::User, 0, padded(user->bytes()));
    if (const auto password = fields.take("accessPassword"))
        setAccessPassword(password->bytes(Kiv::PasswordSize));
    if (const auto password = fields.take("killPassword"))
        setKillPassword(password->bytes(Kiv::PasswordSize));

    const QMap<QString, LockSpace> spaces = {{"kill", LockSpace::KillPassword},
                                             {"access", LockSpace::AccessPassword},
                                             {"epc", LockSpace::Epc},
                                             {"tid", LockSpace::Tid},
                                             {"user", LockSpace::User}};
    for (const ScriptValue& space : fields.takeItems("locked"))
        setLockMode(space.oneOf(spaces), LockMode::Locked);
    // Comes after "locked", so a space named in both lists ends up permanently locked.
    for (const ScriptValue& space : fields.takeItems("permalocked"))
        setLockMode(space.oneOf(spaces), LockMode::PermanentlyLocked);
}

QByteArray Gen2Chip::id() const
{
    // A PC word of 0x3000 means 6 words, so 12 bytes are the id. If it claims more than the bank
    // holds, the id ends with the bank.
    const int words = QkivByteReader(pc()).u16() >> PcLengthShift;
    return memory(Bank::Epc).mid(EpcOffset, words * WordSize);
}

void Gen2Chip::setId(const QByteArray& id)
{
    // An odd id gets a zero byte at its end, and whatever exceeds 62 bytes is dropped.
    const QByteArray epc = padded(id).left(MaxEpcWords * WordSize);
    // Writes PC word and EPC together. 12 bytes give 6 << 11 = 0x3000, with the lower bits
    // cleared. After a shorter id old bytes remain in the bank, but the length keeps them out of
    // id(). A 20-byte id enlarges the bank from 20 to 24 bytes.
    overwrite(Bank::Epc, PcOffset, QkivByteWriter().u16(epc.size() / WordSize << PcLengthShift).raw(epc).bytes());
    refreshCrc();
}

QByteArray Gen2Chip::pc() const
{
    return memory(Bank::Epc).mid(PcOffset, WordSize);
}

QByteArray Gen2Chip::accessPassword() const
{
    return memory(Bank::Reserved).mid(AccessPasswordOffset, Kiv::PasswordSize);
}

void Gen2Chip::setAccessPassword(const QByteArray& password)
{
    overwrite(Bank::Reserved, AccessPasswordOffset, password);
}

QByteArray Gen2Chip::killPassword() const
{
    return memory(Bank::Reserved).mid(KillPasswordOffset, Kiv::PasswordSize);
}

void Gen2Chip::setKillPassword(const QByteArray& password)
{
    // The password has to be four bytes long; a longer one would run into the access password
    // behind it.
    overwrite(Bank::Reserved, KillPasswordOffset, password);
}

DeviceReply Gen2Chip::read(const MemoryAccess& access, quint8 count)
{
    const int offset = access.address * WordSize;
    // Addresses count words, but the count is in bytes and an odd one is rounded up. A count of 0
    // reads the rest up to 200 bytes: in a bank of 384 that is 200 from word 0 and 184 from word
    // 100. Starting at or beyond the end gives a size of 0 or less, which checkRange turns into an
    // overrun.
    const int size = count == 0 ? std::min(memory(access.bank).size() - offset, MaxOpenEndedRead) : wholeWords(count);
    if (const Status status = checkRange(access, size); status != Status::Ok)
        return status;
    // A lock keeps passwords from being read, the other banks only from being written.
    if (access.bank == Bank::Reserved && !opensRange(access, size))
        return Status::MemoryLocked;
    return memory(access.bank).mid(offset, size);
}

DeviceReply Gen2Chip::write(const MemoryAccess& access, const QByteArray& data)
{
    if (data.isEmpty())
        return Status::InvalidArgument;
    // An odd last byte is written with a zero after it, which replaces the second byte of that
    // word.
    const QByteArray words = padded(data);
    if (const Status status = checkRange(access, words.size()); status != Status::Ok)
        return status;
    if (!opensRange(access, words.size()))
        return Status::MemoryLocked;
    overwrite(access.bank, access.address * WordSize, words);
    // A write may have touched the PC word or the EPC, which the CRC covers. A value written to
    // the CRC word itself is replaced here.
    refreshCrc();
    return Status::Ok;
}

DeviceReply Gen2Chip::lock(LockMode mode, LockSpace space, const QByteArray& password)
{
    // Compared directly, not with accepts(): zeros are enough only while the access password is
    // zero.
    if (password != accessPassword())
        return Status::WrongPassword;
    // A permanent mode can only be set again to itself. Asking for Locked on a permanently locked
    // TID fails, asking for PermanentlyLocked succeeds.
    if (isPermanent(lockMode(space)) && mode != lockMode(space))
        return Status::MemoryLocked;
    setLockMode(space, mode);
    return Status::Ok;
}

DeviceReply Gen2Chip::kill(const QByteArray& password)
{
    // A kill password of zeros never kills, even when it is the one stored.
    if (isZero(password) || password != killPassword())
        return Status::WrongPassword;
    m_killed = true;
    return Status::Ok;
}

LockSpace Gen2Chip::spaceOf(Bank bank)
{
    // The reserved bank would fall through to User, so callers have to handle it beforehand.
    return bank == Bank::Epc ? LockSpace::Epc : bank == Bank::Tid ? LockSpace::Tid : LockSpace::User;
}

bool Gen2Chip::accepts(const QByteArray& password) const
{
    return isZero(password) || password == accessPassword();
}

bool Gen2Chip::opens(LockSpace space, const QByteArray& password) const
{
    const LockMode mode = lockMode(space);
    // Only Locked depends on the password. A permanent lock stays shut even with the right one,
    // and the unlocked modes open for any.
    return mode == LockMode::Locked ? password == accessPassword() : mode != LockMode::PermanentlyLocked;
}

Status Gen2Chip::checkRange(const MemoryAccess& access, int size) const
{
    if (access.bank > Bank::User)
        return Status::InvalidArgument;
    if (!accepts(access.password))
        return Status::WrongPassword;
    if (size <= 0 || access.address * WordSize + size > memory(access.bank).size())
        return Status::MemoryOverrun;
    return Status::Ok;
}

bool Gen2Chip::opensRange(const MemoryAccess& access, int size) const
{
    if (access.bank != Bank::Reserved)
        return opens(spaceOf(access.bank), access.password);
    const int offset = access.address * WordSize;
    // The kill password takes bytes 0 to 3 and the access password 4 to 7, and only the locks of
    // the parts touched count. Four bytes from word 0 need the kill lock open, from word 2 the
    // access lock, and from word 1 both.
    return (offset >= AccessPasswordOffset || opens(LockSpace::KillPassword, access.password)) &&
           (offset + size <= AccessPasswordOffset || opens(LockSpace::AccessPassword, access.password));
}

void Gen2Chip::overwrite(Bank bank, int offset, const QByteArray& data)
{
    // Data that reaches past the end enlarges the bank; write() rules this out with checkRange
    // first.
    setMemory(bank, memory(bank).replace(offset, data.size(), data));
}

void Gen2Chip::refreshCrc()
{
    const QByteArray covered = pc() + id();
    // The CRC is stored inverted over PC word and EPC. Its own two bytes are not covered, so
    // storing it does not make it outdated.
    overwrite(Bank::Epc, CrcOffset,
              QkivByteWriter().u16(~QkivCRC::calcCRC16(covered.constData(), covered.size())).bytes());
}

} // namespace Sim
