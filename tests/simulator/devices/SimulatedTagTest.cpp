/*
 * Checks how simulated tags answer reading, writing, locking, killing and chip-specific commands
 * sent through a reader. Field joins one reader, its tag and a host, and its helpers put the tag's
 * current id in front of the arguments, so a test names just address, data and password. Replies
 * are compared as text, and some tests look into the reader's tag as well to see what was really
 * stored. The steps of a test share one tag, so their order matters: a lock, a new password or a
 * kill shapes the answers after it.
 */
#include "Em4325Chip.h"
#include "NxpChip.h"
#include "SimulatorHost.h"
#include "TestRunner.h"

using namespace Sim;

namespace {

const QByteArray None = "00000000";
const QByteArray Access = "11223344";
const QByteArray Kill = "55667788";

/// A reader with one tag, whose id is AB-CD at first. Addresses are "bank word" in hexadecimal.
struct Field
{
    explicit Field(SimulatedTag tag = plainTag())
        : reader(passiveReader().withAntennas(2).withTag(tag.withId(hexBytes("ABCD"))))
    {
    }

    // Addresses the tag by the id it has at this moment, length byte first: "02abcd" at the start.
    // A test that changes the id can therefore go on asking. The kind, used by custom commands,
    // goes before the id.
    QString ask(Command command, const QByteArray& arguments, const QByteArray& kind = {})
    {
        return host.ask(command, kind + QkivByteWriter().blob(reader.tag().id()).bytes().toHex() + arguments);
    }
    // The count is in bytes, and 00 asks for the rest of the bank.
    QString read(const QByteArray& address, const QByteArray& count, const QByteArray& password = None)
    {
        return ask(Command::ReadTag, address + password + count);
    }
    QString write(const QByteArray& address, const QByteArray& data, const QByteArray& password = None)
    {
        return ask(Command::WriteTag, address + password + data);
    }
    QString lock(LockMode mode, LockSpace space, const QByteArray& password)
    {
        return ask(Command::LockTag, QkivByteWriter().u8(quint8(mode)).u8(quint8(space)).bytes().toHex() + password);
    }
    // Sends a raw command in two steps. Kind 04 opens the tag and returns a handle, from which
    // mid(3) cuts the leading "OK "; kind 05 then carries that handle in place of the id. Each
    // call fetches a new handle.
    QString air(const QByteArray& command)
    {
        const QByteArray handle = ask(Command::CustomTagCommand, {}, "04").mid(3).toLatin1();
        return host.ask(Command::CustomTagCommand, "05" + handle + None + command);
    }

    // Declared before the host, which is built on it and must be destroyed first.
    SimulatedReader reader;
    SimulatorHost host{reader};
};

// The two passwords differ, so a test can offer the wrong one of them.
SimulatedTag guarded(SimulatedTag tag = plainTag())
{
    return tag.withAccessPassword(hexBytes(Access)).withKillPassword(hexBytes(Kill));
}

} // namespace

class SimulatedTagTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAndWritesWholeWordsInsideTheBank()
    {
        // 300 bytes are 150 words, so the last word has address 0x95.
        Field field(plainTag().withMemory(Bank::User, QByteArray(300, 'x')));
        // Three bytes do not fill two words; the fourth byte is written as 00.
        QCOMPARE(field.write("03 0094", "010203"), "OK");
        QCOMPARE(field.read("03 0094", "03"), "OK 01-02-03-00");
        QCOMPARE(field.read("03 0095", "00"), "OK 03-00");
        // One reply carries at most 200 bytes, although the bank has 300.
        QCOMPARE(field.read("03 0000", "00").count("78"), 200);
        QCOMPARE(field.read("03 0096", "00"), "A1");
        // Three bytes need two words, and just one is left here.
        QCOMPARE(field.read("03 0095", "03"), "A1");
        QCOMPARE(field.write("03 0095", "AAAABBBB"), "A1");
        // The write that ran over the end was refused as a whole: the last word still holds 03 00.
        QCOMPARE(field.reader.tag().memory(Bank::User).right(5), hexBytes("78 01020300"));
        QCOMPARE(field.write("02 0000", "0000"), "A2");
        QCOMPARE(field.read("04 0000", "02"), "11");
    }

    void theIdFollowsPcWordAndEpcBank()
    {
        Field field;
        // Writes two words, but the length in the PC word still says one, so the id becomes 11-11.
        QCOMPARE(field.write("01 0002", "11112222"), "OK");
        QCOMPARE(field.reader.tag().idText(), "11-11");
        // The tag no longer answers to its old id.
        QCOMPARE(field.host.ask(Command::ReadTag, "02 ABCD 01 0001 00000000 02"), "A0");
        // The top five bits of the PC word count the words of the id: 0x1000 gives 2.
        QCOMPARE(field.write("01 0001", "1000"), "OK");
        QCOMPARE(field.reader.tag().idText(), "11-11-22-22");
        QCOMPARE(field.read("01 0000", "04"), "OK 96-8F-10-00"); // the stored CRC follows as well
    }

    void aLockedBankTakesTheAccessPassword()
    {
        Field field(guarded());
        QCOMPARE(field.write("03 0000", "0001"), "OK");
        QCOMPARE(field.lock(LockMode::Locked, LockSpace::User, None), "A4");
        QCOMPARE(field.lock(LockMode::Locked, LockSpace::User, Access), "OK");
        QVERIFY(field.reader.tag().isLocked(Bank::User));
        // Without a password the locked bank answers A2; with a wrong one the password itself is
        // refused, A4.
        QCOMPARE(field.write("03 0000", "0002"), "A2");
        QCOMPARE(field.write("03 0000", "0002", Kill), "A4");
        // The lock stops writing, not reading.
        QCOMPARE(field.read("03 0000", "02"), "OK 00-01");
        QCOMPARE(field.write("03 0000", "0003", Access), "OK");
        QCOMPARE(field.lock(LockMode::Unlocked, LockSpace::User, Access), "OK");
        QCOMPARE(field.write("03 0000", "0004"), "OK");
    }

    void aPermanentLockIsFinal()
    {
        Field field(guarded());
        QCOMPARE(field.lock(LockMode::PermanentlyLocked, LockSpace::User, Access), "OK");
        QCOMPARE(field.write("03 0000", "0001", Access), "A2");
        QCOMPARE(field.lock(LockMode::Unlocked, LockSpace::User, Access), "A2");
        QCOMPARE(field.lock(LockMode::PermanentlyUnlocked, LockSpace::Epc, Access), "OK");
        // Permanently unlocked is final too: the bank can no longer be locked.
        QCOMPARE(field.lock(LockMode::Locked, LockSpace::Epc, Access), "A2");
        QCOMPARE(field.write("01 0002", "0001"), "OK");
    }

    void aLockedPasswordCannotBeRead()
    {
        Field field(guarded().withLock(LockSpace::AccessPassword));
        // Words 0 and 1 hold the kill password, which is not locked here.
        QCOMPARE(field.read("00 0000", "04"), "OK 55-66-77-88");
        // Starting at word 1, four bytes reach into the locked access password, and that refuses
        // the whole read.
        QCOMPARE(field.read("00 0001", "04"), "A2");
        QCOMPARE(field.read("00 0002", "04", Access), "OK 11-22-33-44");
        QCOMPARE(field.write("00 0002", "AABBCCDD", Access), "OK");
        // The write has replaced the password, so the old one fails.
        QCOMPARE(field.read("00 0002", "04", Access), "A4");
    }

    void killingTakesAKillPasswordThatIsNotZero()
    {
        QCOMPARE(Field().ask(Command::KillTag, None), "A4");
        Field field(guarded());
        QCOMPARE(field.ask(Command::KillTag, Access), "A4");
        QCOMPARE(field.ask(Command::KillTag, Kill), "OK");
        QVERIFY(field.reader.tag().isKilled());
        QCOMPARE(field.read("01 0000", "02"), "A0");
    }

    void needsItsAntennaAndMorePowerToWrite()
    {
        Field field(plainTag().onAntennas({2}).upToAttenuation(10));
        QCOMPARE(field.read("03 0000", "02"), "A0");
        field.host.ask(Command::SetWorkingAntenna, "02");
        field.host.ask(Command::SetAttenuation, "0008");
        // Attenuation 8 is within the tag's limit of 10 for reading, but leaves too little power
        // for writing.
        QCOMPARE(field.write("03 0000", "0001"), "A3");
        QCOMPARE(field.read("03 0000", "02"), "OK 00-00");
        // 0x0B is 11, one past the limit, so the tag is not found.
        field.host.ask(Command::SetAttenuation, "000B");
        QCOMPARE(field.read("03 0000", "02"), "A0");
    }

    void theNxpConfigurationWordToggles()
    {
        Field field(nxpTag(0x8040));
        QCOMPARE(field.write("01 0020", "0020"), "OK");
        QCOMPARE(field.read("01 0020", "02"), "OK 80-60");
        // Written ones toggle bits: 0x8040 with 0x0020 became 0x8060. Now 0x8060 clears the two
        // lower bits, while the top bit stays set.
        QCOMPARE(field.write("01 0020", "8060"), "OK");
        QCOMPARE(field.read("01 0020", "02"), "OK 80-00");
        QCOMPARE(Field().read("01 0020", "02"), "A1");
    }

    void nxpReadProtectTakesTheAccessPassword()
    {
        Field field(guarded(nxpTag()));
        QCOMPARE(field.ask(Command::CustomTagCommand, None, "01"), "A4");
        QCOMPARE(field.ask(Command::CustomTagCommand, Access, "01"), "OK");
        QCOMPARE(field.read("02 0000", "04"), "A2");
        QCOMPARE(field.ask(Command::CustomTagCommand, Access, "02"), "OK");
        QCOMPARE(field.read("02 0000", "04"), "OK E2-00-68-07");
        QCOMPARE(Field().ask(Command::CustomTagCommand, None, "01"), "13");
    }

    // An unlisted kind gives 11 whichever chip the tag has, unlike the 13 for a listed kind that
    // the tag does not support.
    void refusesACustomCommandKindOutsideTheListWith11()
    {
        for (const char* kind : {"00", "06", "FF"}) {
            QCOMPARE(Field().ask(Command::CustomTagCommand, None, kind), "11");
            QCOMPARE(Field(nxpTag()).ask(Command::CustomTagCommand, None, kind), "11");
        }
    }

    void sensorsAnswerTheirOwnCommand()
    {
        Field em(em4325Tag(-0.25));
        // The temperature counts quarter degrees in nine bits: -0.25 is -1, or 0x1FF.
        QCOMPARE(em.air("E001 02 40"), "OK 00-01-FF-00-00-00-00-00-00");
        em.reader.changeTag(0, [](SimulatedTag& tag) { tag.chip<Em4325Chip>().temperature = 25; });
        // Without the 40 bit no new sample is taken, so the old temperature comes back.
        QCOMPARE(em.air("E001 02 00"), "OK 00-01-FF-00-00-00-00-00-00");
        // C0 joins 40, a new sample, with 80, which puts eight id bytes in front. 25 degrees are
        // 100 quarters, or 0x64.
        QCOMPARE(em.air("E001 02 C0"), "OK 00-E2-00-B0-40-00-01-E2-40-00-64-00-00-00-00-00-00");
        QCOMPARE(em.air("E0AD 08 00"), "13");
        QCOMPARE(Field(sl900aTag(600)).air("E0AD 08 00"), "OK 00-02-58");
    }
};

VESMIRA_TEST(SimulatedTagTest)
#include "SimulatedTagTest.moc"
