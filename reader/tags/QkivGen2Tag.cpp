/*
 * Carries out the operations on one Gen2 tag by passing them to the reader's manipulator inside
 * withReader(). Most calls address the tag by tagId(), so setTagId() has to keep that id in step
 * with what the tag answers to while its EPC and length change. Air commands use a handle instead,
 * which withFreshHandle() obtains and which lasts only while the RF field is on. Configuration
 * writes toggle bits, so they have their own retry loop.
 */
#include "QkivGen2Tag.h"

#include "EPCGlobal.h"
#include "QkivBytes.h"
#include "QkivPayload.h"
#include "QkivReaderInterface.h"

using namespace QkivGlobal;

namespace {

// Word addresses in the reserved bank.
constexpr ushort KillPasswordAddress = 0;
// A password fills two words: the kill password takes words 0 and 1, the access password starts at
// 2.
constexpr ushort AccessPasswordAddress = 2;

// Word addresses in the EPC bank.
constexpr ushort PcAddress = 1;
constexpr ushort EpcAddress = 2;
constexpr ushort NxpConfigWordAddress = 0x20;

// The top five bits of the PC word count the words of the EPC.
constexpr int PcLengthShift = 11;
// 0x7FF, the bits of the PC word that a change of length must preserve.
constexpr ushort PcFlagsMask = (1 << PcLengthShift) - 1;
// The largest number that five bits hold, so an EPC has at most 62 bytes.
constexpr int MaxEpcWords = 31;

constexpr int InformationSteps = 2;
constexpr int ToggleAttempts = 3;

/// A failure after which the tag may answer another attempt.
bool isWorthRetrying(TMIResult result)
{
    return result == TMI_ERROR || result == TMI_NO_RESPONSE || result == TMI_TAG_NOT_IN_RANGE ||
           result == TMI_INSUFFICIENT_POWER;
}

} // namespace

QkivGen2Tag::QkivGen2Tag(const QString& tagId, QkivGen2ManipulatorInterface* manipulator, QObject* parent)
    : QkivTagInterface(tagId, manipulator, parent)
    , m_manipulator(manipulator)
{
}

QkivGen2ManipulatorInterface* QkivGen2Tag::tagManipulatorInterface() const
{
    // m_manipulator is not cleared when the reader goes, so readerInterface() decides whether the
    // pointer may still be handed out.
    return readerInterface() ? m_manipulator : nullptr;
}

TMIResult QkivGen2Tag::readInformations()
{
    QByteArray tid;
    // The count of 0 asks for the whole bank, since the length of the serial is not known before
    // decoding.
    if (const TMIResult result = readFromTag(BANK_TID, 0, noPassword(), 0, tid); result != TMI_OK)
        return result;
    emit stepDone(1, InformationSteps);
    updateInformation(EPCGlobal::decodeTid(tid));
    emit stepDone(2, InformationSteps);
    return TMI_OK;
}

TMIResult QkivGen2Tag::readFromTag(MEMORY_BANK bank, ushort wordAddress, const QByteArray& password, uchar count,
                                   QByteArray& data)
{
    return withReader([&] { return m_manipulator->readFromTag(tagId(), bank, wordAddress, password, count, data); });
}

TMIResult QkivGen2Tag::writeToTag(MEMORY_BANK bank, ushort wordAddress, const QByteArray& password,
                                  const QByteArray& data, bool)
{
    return withReader([&] { return m_manipulator->writeToTag(tagId(), bank, wordAddress, password, data, true); });
}

TMIResult QkivGen2Tag::readWord(MEMORY_BANK bank, ushort wordAddress, const QByteArray& password, ushort& word)
{
    QByteArray data;
    const TMIResult result = readFromTag(bank, wordAddress, password, WordSize, data);
    // A successful read can still fail here, as the outcome of unpacking the bytes into a word
    // becomes the result.
    return result == TMI_OK ? toTagResult(QkivPayload::unpack(data, word)) : result;
}

TMIResult QkivGen2Tag::setTagId(const QString& epc, const QByteArray& accessPassword, WriteAttempts attempts)
{
    bool isHex = false;
    const QByteArray newId = stringToBytes(epc, &isHex);
    const int words = newId.size() / WordSize;
    // The division rounds down, so the remainder is checked too: 3 bytes would count as one word.
    // All of this is refused before anything is written.
    if (!isHex || newId.size() % WordSize != 0 || words > MaxEpcWords)
        return TMI_ERROR;

    const QByteArray oldId = tagIdBytes();
    // An empty id has no words to write; only the length in the PC word changes.
    if (!newId.isEmpty()) {
        if (const TMIResult result = writeEpcPart(EpcAddress, accessPassword, newId, attempts); result != TMI_OK)
            return result;
    }
    // The PC write is addressed by tagId(), so the interim id must be set first. With an old id of
    // 12 bytes, a new one of 8 gives those 8 followed by old bytes 8 to 11; a new one of 16 gives
    // its first 12.
    if (newId.size() != oldId.size()) {
        // Until the PC word changes, the tag answers to the new bytes laid over an id of the old length.
        updateTagId(bytesToString(newId.left(oldId.size()) + oldId.mid(newId.size())));
        if (const TMIResult result = writeEpcLength(words, accessPassword, attempts); result != TMI_OK)
            return result;
    }
    updateTagId(epc);
    return TMI_OK;
}

TMIResult QkivGen2Tag::writeEpcLength(int words, const QByteArray& accessPassword, WriteAttempts attempts)
{
    ushort pc = 0;
    if (const TMIResult result = readWord(BANK_EPC, PcAddress, accessPassword, pc); result != TMI_OK)
        return result;
    // Going from 6 to 8 words turns 0x3400 into 0x4400: the length bits are replaced and 0x400 is
    // kept.
    pc = (words << PcLengthShift) | (pc & PcFlagsMask);
    return writeEpcPart(PcAddress, accessPassword, QkivPayload::pack(pc), attempts);
}

TMIResult QkivGen2Tag::writeEpcPart(ushort wordAddress, const QByteArray& accessPassword, const QByteArray& data,
                                    WriteAttempts attempts)
{
    return withReader([&] {
        // Calls the manipulator directly because writeToTag() would always ask for retries, which
        // WriteAttempts::Once must prevent.
        return m_manipulator->writeToTag(tagId(), BANK_EPC, wordAddress, accessPassword, data,
                                         attempts == WriteAttempts::Retried);
    });
}

TMIResult QkivGen2Tag::setAccessPassword(const QByteArray& accessPassword, const QByteArray& newPassword)
{
    return writePassword(AccessPasswordAddress, accessPassword, newPassword);
}

TMIResult QkivGen2Tag::setKillPassword(const QByteArray& accessPassword, const QByteArray& newPassword)
{
    return writePassword(KillPasswordAddress, accessPassword, newPassword);
}

TMIResult QkivGen2Tag::writePassword(ushort wordAddress, const QByteArray& accessPassword,
                                     const QByteArray& newPassword)
{
    // A longer kill password would run over into the access password.
    if (newPassword.size() != Kiv::PasswordSize)
        return TMI_ERROR;
    return writeToTag(BANK_RESERVED, wordAddress, accessPassword, newPassword);
}

TMIResult QkivGen2Tag::lockTag(LOCK_MODE mode, LOCK_MEMORY_SPACE space, const QByteArray& accessPassword)
{
    return withReader([&] { return m_manipulator->lockTag(tagId(), mode, space, accessPassword); });
}

TMIResult QkivGen2Tag::killTag(const QByteArray& killPassword)
{
    return withReader([&] { return m_manipulator->killTag(tagId(), killPassword); });
}

TMIResult QkivGen2Tag::nxp_readConfigWord(const QByteArray& password, ushort& word)
{
    return readWord(BANK_EPC, NxpConfigWordAddress, password, word);
}

// A write whose reply went missing may have toggled the bits all the same, and a second write would
// toggle them back; so a write is repeated only once the word has been read back unchanged.
TMIResult QkivGen2Tag::nxp_writeConfigWord(const QByteArray& password, ushort word)
{
    ushort before = 0;
    // Without this first value a later read could not show whether the bits were toggled, so
    // nothing is written if it fails.
    if (const TMIResult read = nxp_readConfigWord(password, before); read != TMI_OK)
        return read;
    TMIResult written = TMI_ERROR;
    for (int attempt = 0; attempt < ToggleAttempts; ++attempt) {
        written = withReader([&] {
            // The false keeps the manipulator from repeating the write itself; only this loop may
            // do so, after reading back.
            return m_manipulator->writeToTag(tagId(), BANK_EPC, NxpConfigWordAddress, password, QkivPayload::pack(word),
                                             false);
        });
        if (written == TMI_OK)
            return TMI_OK;
        ushort now = 0;
        // The state of the bits is unknown now, so the write is not repeated, and its own failure
        // is reported rather than that of the read.
        if (nxp_readConfigWord(password, now) != TMI_OK)
            return written;
        // With before 0x0040 and word 0x0001, reading 0x0041 gives a difference of 0x0001: the
        // write took despite its failed reply. Changes outside the requested bits do not count.
        if ((now ^ before) & word)
            return TMI_OK;
        // The bits are unchanged here, so another write cannot undo an earlier one.
        if (!isWorthRetrying(written))
            return written;
    }
    return written;
}

TMIResult QkivGen2Tag::nxp_setReadProtect(const QByteArray& password)
{
    return withReader([&] { return m_manipulator->nxp_setReadProtect(tagId(), password); });
}

TMIResult QkivGen2Tag::nxp_resetReadProtect(const QByteArray& password)
{
    return withReader([&] { return m_manipulator->nxp_resetReadProtect(tagId(), password); });
}

TMIResult QkivGen2Tag::nxp_sendCmdToCtrler(uchar command, const QByteArray& data)
{
    return withReader([&] { return m_manipulator->nxp_sendCmdToCtrler(tagId(), command, data); });
}

TMIResult QkivGen2Tag::sendAirCommand(const QByteArray& handle, const QByteArray& password,
                                      const QkivGen2ManipulatorInterface::AirCommand& command, QByteArray& answer)
{
    return withReader([&] { return m_manipulator->sendAirCommand(handle, password, command, answer); });
}

TMIResult QkivGen2Tag::withFreshHandle(const QByteArray& password, const HandleOperation& operation)
{
    // The operation may call withReader() again, as sendAirCommand() does, so these calls nest.
    return withReader([&] {
        // Checked before the field is switched on, so a password of the wrong size causes no radio
        // traffic.
        if (password.size() != Kiv::PasswordSize)
            return TMI_ERROR;
        QkivReaderInterface* reader = m_manipulator->getReaderInterface();
        QByteArray handle;
        TMIResult result = toTagResult(reader->setAntennaPower(true));
        if (result == TMI_OK)
            result = m_manipulator->getTagHandle(tagId(), handle);
        if (result == TMI_OK)
            result = operation(handle);
        // Runs after a failure too, so that no error leaves the field on. The handle is void from
        // here on. An earlier error takes precedence over one from switching off.
        const TMIResult switchedOff = toTagResult(reader->setAntennaPower(false));
        return result == TMI_OK ? switchedOff : result;
    });
}
