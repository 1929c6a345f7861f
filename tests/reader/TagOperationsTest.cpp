/*
 * Checks the operations on a single tag, from the arguments of a call to the payload on the wire
 * and the chip's memory afterwards. The tag object checks the arguments, repeats what may succeed
 * later and hands the request to the reader, which sends it to a simulated device holding a
 * simulated chip. Faults and canned answers replace the chip's replies where an error is wanted.
 * The device's command log shows how often something was sent, so it is as much a part of the
 * checks as the result codes.
 */
#include "Bench.h"
#include "QkivEM4325Tag.h"
#include "QkivGenericTag.h"
#include "QkivSL900aTag.h"
#include "TestRunner.h"

using namespace QkivGlobal;
using namespace Sim;
using Tag = QkivGen2Tag;

class TagOperationsTest : public QObject
{
    Q_OBJECT

    const QByteArray m_none = Tag::noPassword();

private slots:
    // Conditions that may pass, such as a tag out of range, get three attempts. Those that would
    // only repeat themselves, such as locked memory or a wrong password, get one.
    void retriesOnlyWhatMayGoBetter_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("attempts");
        QTest::newRow("refused") << 0x13 << 1 << 3;
        QTest::newRow("not in range") << 0xA0 << 5 << 3;
        QTest::newRow("overrun") << 0xA1 << 6 << 1;
        QTest::newRow("locked") << 0xA2 << 7 << 1;
        QTest::newRow("insufficient power") << 0xA3 << 8 << 3;
        QTest::newRow("wrong password") << 0xA4 << 9 << 1;
    }

    void retriesOnlyWhatMayGoBetter()
    {
        QFETCH(int, status);
        QFETCH(int, result);
        QFETCH(int, attempts);
        Bench bench(passiveReader().withTag(plainTag()));
        bench.device().addFault(CommandFault::onEveryCommand().answer(static_cast<Status>(status)));
        Tag* tag = bench.tag();
        QByteArray data = "kept";
        QCOMPARE(tag->readFromTag(Tag::BANK_USER, 0, m_none, 2, data), result);
        QCOMPARE(tag->writeToTag(Tag::BANK_USER, 0, m_none, "ab", false), result);
        QCOMPARE(tag->lockTag(Tag::MODE_LOCK, Tag::SPACE_EPC, m_none), result);
        // A failed read leaves the caller's buffer as it was.
        QCOMPARE(data, "kept");
        for (const Command command : {Command::ReadTag, Command::WriteTag, Command::LockTag})
            QCOMPARE(bench.device().count(command), attempts);

        bench.device().clearLog();
        // Killing is sent once whatever the status. So is a write made on the reader directly, as
        // the repeating is done by the tag object.
        QCOMPARE(tag->killTag("kill"), result);
        QCOMPARE(bench.passive()->writeToTag(tag->tagId(), Tag::BANK_USER, 0, m_none, "ab", false), result);
        QCOMPARE(bench.device().commands(), (QList<Command>{Command::KillTag, Command::WriteTag}));
    }

    void anActiveReaderMakesOneAttempt()
    {
        Bench bench(activeReader());
        bench.device().addFault(CommandFault::onEveryCommand().answer(Status::TagNotInRange));
        QkivGenericTag tag("0A-0B", bench.reader()->getTagManipulator());
        QByteArray data;
        // The same status that a passive tag tries three times. The payload lists below have one
        // entry each, which proves the single attempt.
        QCOMPARE(tag.readFromTag(7, 0x0102, "pass", 3, data), TMI_TAG_NOT_IN_RANGE);
        QCOMPARE(tag.writeToTag(7, 0x0102, "pass", "abc"), TMI_TAG_NOT_IN_RANGE);
        // Length and bytes of the id, bank, address, password, and then the number of bytes to
        // read.
        QCOMPARE(bench.device().payloads(Command::ReadTag), {hexBytes("02 0A0B 07 0102 70617373 03")});
        QCOMPARE(bench.device().payloads(Command::WriteTag), {hexBytes("02 0A0B 07 0102 70617373 616263")});
    }

    void sendsNothingWithBadArguments()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        Tag* tag = bench.tag();
        QByteArray data;
        // One bad argument per call: an id that is not hex, passwords that are not four bytes
        // long, an EPC of three bytes, which is no whole number of words, an EPC of 64 bytes, and
        // a handle of one byte. The PC word has five bits for the EPC's length in words, so 31
        // words or 62 bytes are the most.
        QCOMPARE(Tag("no id", bench.passive()).readFromTag(Tag::BANK_TID, 0, m_none, 2, data), TMI_ERROR);
        QCOMPARE(tag->writeToTag(Tag::BANK_USER, 0, "abc", "data"), TMI_ERROR);
        QCOMPARE(tag->setKillPassword(m_none, "too long"), TMI_ERROR);
        QCOMPARE(tag->setTagId("01-02-03", m_none), TMI_ERROR);
        QCOMPARE(tag->setTagId("01" + QString("-01").repeated(63), m_none), TMI_ERROR);
        QCOMPARE(bench.passive()->readFromHandle("h", Tag::BANK_TID, 0, m_none, 2, data), TMI_ERROR);
        QCOMPARE(bench.device().commands(), {});
    }

    // The PC word holds the EPC's length, so it needs a second write whenever the length changes.
    // Twelve bytes keep the length the tag starts with.
    void changesTheEpc_data()
    {
        QTest::addColumn<QString>("epc");
        QTest::addColumn<int>("writes");
        QTest::newRow("shorter") << "AA-BB-CC-DD" << 2;
        QTest::newRow("same length") << "01-02-03-04-05-06-07-08-09-0A-0B-0C" << 1;
        QTest::newRow("longer") << "01-02-03-04-05-06-07-08-09-0A-0B-0C-0D-0E-0F-10" << 2;
    }

    void changesTheEpc()
    {
        QFETCH(QString, epc);
        // A word 0000, the PC word 3521, then room for the longest EPC of the rows. The top five
        // bits of 3521 are 00110, six words or 12 bytes; the lower eleven are 0521.
        const QByteArray epcBank = hexBytes("0000 3521") + QByteArray(16, '\x77');
        Bench bench(passiveReader().withTag(plainTag().withMemory(Bank::Epc, epcBank)));
        Tag* tag = bench.tag();
        QCOMPARE(tag->setTagId(epc, m_none), TMI_OK);
        QCOMPARE(bench.tagId(), epc);
        QCOMPARE(tag->tagId(), epc);
        // Only the length bits may change. Four bytes are two words, which makes 1521, and 16
        // bytes are eight, which makes 4521.
        QCOMPARE(QkivByteReader(bench.device().tag().chip<Gen2Chip>().pc()).u16() & 0x07FF, 0x0521);
        QTEST(bench.device().count(Command::WriteTag), "writes");
    }

    void staysWithItsTagWhenThePcWordCannotBeWritten()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        // Locked memory is not tried again, so the second WriteTag is the PC word and not a repeat
        // of the EPC.
        bench.device().addFault(CommandFault::on(Command::WriteTag).answer(Status::MemoryLocked).onCall(2));
        Tag* tag = bench.tag();
        QCOMPARE(tag->setTagId("AA-BB", m_none), TMI_MEMORY_LOCKED);
        // The EPC has been overwritten but still has its old length, so the tag now answers with a
        // mix of both ids. The object has to take on that id, or the next call would address a tag
        // that is not there.
        QCOMPARE(tag->tagId(), bench.tagId());
        QCOMPARE(tag->setTagId("AA-BB", m_none), TMI_OK);
        QCOMPARE(bench.tagId(), "AA-BB");
    }

    void readsItsInformation()
    {
        Bench bench(passiveReader().withTag(nxpTag().withMemory(Bank::Tid, hexBytes("E2006807 0000ABCD"))));
        Tag* tag = bench.tag();
        QSignalSpy steps(tag, &Tag::stepDone);
        const auto shown = [tag] { return QStringList{tag->manufacturer(), tag->model(), tag->userMemSize()}; };
        bench.device().answerOnce(Command::ReadTag, Status::MemoryLocked);
        QCOMPARE(tag->readInformations(), TMI_MEMORY_LOCKED);
        QCOMPARE(shown(), (QStringList{"-", "-", "-"}));
        QVERIFY(!tag->hasSerialNr());

        QCOMPARE(tag->readInformations(), TMI_OK);
        QCOMPARE(shown(), (QStringList{"NXP", "UCODE G2iL+", "0 Bytes"}));
        QCOMPARE(tag->serialNr(), "0x0000ABCD");
        // The spy was set before the failed attempt, so the list also shows that this one reported
        // no step.
        QCOMPARE(steps, (QList<QVariantList>{{1, 2}, {2, 2}}));
    }

    void operatesAnNxpChip()
    {
        Bench bench(passiveReader().withTag(nxpTag(0x8040).withId(hexBytes("0A0B")).withAccessPassword("pass")));
        Tag* tag = bench.tag();
        ushort word = 0;
        // The word written is a mask of bits to toggle: 8040 xor 0041 = 8001.
        QCOMPARE(tag->nxp_writeConfigWord("pass", 0x0041), TMI_OK);
        QCOMPARE(tag->nxp_readConfigWord("pass", word), TMI_OK);
        QCOMPARE(word, 0x8001);
        // One byte is too short for a word, so the call fails and the caller's value stays.
        bench.device().answerOnce(Command::ReadTag, hexBytes("FF"));
        QCOMPARE(tag->nxp_readConfigWord("pass", word), TMI_ERROR);
        QCOMPARE(word, 0x8001);

        bench.device().answerAlways(Command::CustomTagCommand, Status::Ok);
        QCOMPARE(tag->nxp_setReadProtect("pass"), TMI_OK);
        QCOMPARE(tag->nxp_resetReadProtect("pass"), TMI_OK);
        QCOMPARE(tag->nxp_sendCmdToCtrler(0x11, "ab"), TMI_OK);
        // The first byte picks the operation, followed by the id with its length. The third
        // command carries no password.
        QCOMPARE(bench.device().payloads(Command::CustomTagCommand),
                 (QByteArrayList{hexBytes("01 020A0B 70617373"), hexBytes("02 020A0B 70617373"),
                                 hexBytes("03 020A0B 11 6162")}));
    }

    void readsAnEm4325WithAHandle()
    {
        Bench bench(passiveReader().withTag(em4325Tag(-12.25)));
        auto* tag = bench.tag<QkivEM4325Tag>();
        QByteArray handle;
        QByteArray tid;
        // The field has to be on before the handle is fetched and stay on while it is used, as a
        // chip without power forgets its handle.
        QCOMPARE(bench.reader()->setAntennaPower(true), RES_OK);
        QCOMPARE(bench.passive()->getTagHandle(tag->tagId(), handle), TMI_OK);
        QCOMPARE(bench.passive()->readFromHandle(handle, Tag::BANK_TID, 0, m_none, 8, tid), TMI_OK);

        QByteArray uid;
        QkivEM4325Tag::SENSOR_DATA data;
        uint utc = 0;
        QCOMPARE(tag->getSensorData(handle, m_none, true, true, uid, data, utc), TMI_OK);
        QCOMPARE(data.temperature, -12.25);
        QCOMPARE(uid, tid);
        // A call that is given a handle must not switch the field off, or the handle would be lost
        // to the caller.
        QVERIFY(bench.device().antennaPower());

        // An empty answer, one of eight bytes, and one of nine that starts with 01 instead of 00.
        // All are refused without touching the last temperature.
        for (const char* answer : {"", "00 0055 0000 000000", "01 0055 0000 00000000"}) {
            bench.device().answerOnce(Command::CustomTagCommand, hexBytes(answer));
            QCOMPARE(tag->getSensorData(handle, m_none, false, true, uid, data, utc), TMI_ERROR);
        }
        QCOMPARE(data.temperature, -12.25);
    }

    void aSensorCallWithoutAHandleLeavesTheFieldOff()
    {
        Bench bench(passiveReader().withTag(sl900aTag(600)));
        auto* tag = bench.tag<QkivSL900aTag>();
        // Start values that differ from the expected ones, so the call must really set each of
        // them.
        bool rangeError = true;
        uchar range = 1;
        ushort value = 0;
        const auto measure = [&] {
            return tag->getSensorValue(m_none, QkivSL900aTag::SENSOR_TEMPERATURE, rangeError, range, value);
        };
        QCOMPARE(measure(), TMI_OK);
        QCOMPARE((QList<int>{rangeError, range, value}), (QList<int>{false, 0, 600}));
        // DA01 is 1 10110 1000000001 in bits: the range error, five bits of range and ten of
        // value, 201 hex.
        bench.device().addFault(CommandFault::on(Command::CustomTagCommand, "\x05").answer(hexBytes("00 DA01")));
        QCOMPARE(measure(), TMI_OK);
        QCOMPARE((QList<int>{rangeError, range, value}), (QList<int>{true, 0b10110, 0x201}));

        bench.device().setTagPresent(false);
        QCOMPARE(measure(), TMI_TAG_NOT_IN_RANGE);
        // Joined, the payloads read on (01) and off (00) for each of the three measurements, also
        // for the one that failed because the tag was gone.
        QCOMPARE(bench.device().payloads(Command::SetAntennaPower).join(), hexBytes("0100 0100 0100"));
    }
};

VESMIRA_TEST(TagOperationsTest)
#include "TagOperationsTest.moc"
