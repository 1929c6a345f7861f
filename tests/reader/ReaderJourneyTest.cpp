/*
 * Drives a simulated reader the way a program would: attach, scan, work on a tag, lose contact,
 * reboot and enter the bootloader. The tests build a Bench from a spec, call the reader's public
 * methods and compare the results with what the simulated device recorded. A global data table
 * runs them once over TCP and once over a pseudo-terminal, so whatever is expected here must hold
 * for both links. Replies and losses reach the test as signals, so it waits with the event loop
 * running.
 */
#include "Bench.h"
#include "TestRunner.h"

using namespace QkivGlobal;
using namespace Sim;

/// What a user does with a reader, over both kinds of link.
class ReaderJourneyTest : public QObject
{
    Q_OBJECT

    static ReaderSpec reader()
    {
        // Reads the current row of the table made in initTestCase_data, so this works only while a
        // test is running, and the column name must stay the same in both places.
        QFETCH_GLOBAL(bool, serial);
        return serial ? passiveReader().overSerialPort() : passiveReader();
    }

private slots:
    // Qt Test repeats every test function for each row that is added here.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::newRow("TCP") << false;
        QTest::newRow("pseudo-terminal") << true;
    }

    void identifiesScansAndStops()
    {
        // The read limit makes the scan end by itself, so the test can demand exactly 500 reads
        // and not just some.
        constexpr int Reads = 500;
        Bench bench(reader()
                        .withType(0x82000001)
                        .withSerialNumber(0x01020304)
                        .withName("Tür 2", "Dock")
                        .withAntennas(4)
                        .withTags(manyTags(5))
                        .withReadRate(0)
                        .withReadLimit(Reads));
        QkivReaderInterface* reader = bench.reader();
        // The serial number appears as hex bytes with the highest first: 0x01020304 becomes
        // 01-02-03-04. The address at the end makes the id depend on the link as well as on the
        // device.
        QCOMPARE(reader->readerId(), "VORN RM2 01-02-03-04 @ " + bench.device().address());
        QCOMPARE(reader->name(), "Tür 2 @ Dock");
        QCOMPARE(reader->antennaCount(), 4);
        QCOMPARE(reader->softwareRevision(), bench.device().identity().softwareRevision);
        QCOMPARE(reader->buildDate(), bench.device().identity().buildDate);
        // Nothing in this test sets a heartbeat, so the 1000 ms must already be in force once the
        // reader is attached.
        QCOMPARE(bench.device().heartbeatMs(), 1000);

        QSignalSpy reads(reader, &QkivReaderInterface::cyclicInventory);
        QCOMPARE(reader->startCyclicInventory(0), RES_OK);
        QCOMPARE(reader->currentAction(), ACTION_SCANNING);
        QTRY_COMPARE(reads.size(), Reads);
        // The set folds the 500 reads into distinct tag ids, which shows that all five tags turned
        // up and no stranger did.
        QSet<QString> ids;
        for (const QVariantList& read : reads)
            ids << read[0].value<TagReadEvent>().tagId;
        QCOMPARE(ids.size(), 5);
        QVERIFY(ids.contains(bench.tagId(4)));

        QCOMPARE(reader->stopCyclicInventory(), RES_OK);
        QCOMPARE(reader->currentAction(), ACTION_IDLE);
        QVERIFY(!bench.device().isScanning());
    }

    void aReaderThatAttachesMidScanIsStopped()
    {
        Bench bench(reader().withTags(manyTags(2)));
        QCOMPARE(bench.reader()->startCyclicInventory(0), RES_OK);
        QVERIFY(bench.unplug());
        // Losing the link must not end the scan in the device, or the rest of the test would prove
        // nothing.
        QVERIFY(bench.device().isScanning());

        QCOMPARE(bench.attach(), QkivReaderManager::ADD_OK);
        QVERIFY(!bench.device().isScanning());
        QCOMPARE(bench.reader()->currentAction(), ACTION_IDLE);
        // Nobody calls stopCyclicInventory here, so the one stop command comes from attaching.
        // That keeps the new reader's idle state true to the device.
        QCOMPARE(bench.device().count(Kiv::Command::StopInventory), 1);
    }

    void writesLocksAndKillsATag()
    {
        Bench bench(reader().withTag(plainTag()));
        QkivGen2Tag* tag = bench.tag();
        const QByteArray none = QkivGen2Tag::noPassword();
        QByteArray data;

        // The order matters: the bank is filled while it is still open, and the access password
        // must exist before lockTag can use it.
        QCOMPARE(tag->writeToTag(QkivGen2Tag::BANK_USER, 1, none, "KIV!"), TMI_OK);
        QCOMPARE(tag->setKillPassword(none, "kill"), TMI_OK);
        QCOMPARE(tag->setAccessPassword(none, "open"), TMI_OK);
        QCOMPARE(tag->lockTag(QkivGen2Tag::MODE_LOCK, QkivGen2Tag::SPACE_USER, "open"), TMI_OK);
        QVERIFY(bench.device().tag().isLocked(Bank::User));

        // The lock guards writing but not reading. A write without a password and one with a wrong
        // password fail with different results, and the read below shows that neither changed the
        // data.
        QCOMPARE(tag->writeToTag(QkivGen2Tag::BANK_USER, 1, none, "nope"), TMI_MEMORY_LOCKED);
        QCOMPARE(tag->writeToTag(QkivGen2Tag::BANK_USER, 1, "oops", "nope"), TMI_WRONG_PASSWORD);
        QCOMPARE(tag->readFromTag(QkivGen2Tag::BANK_USER, 1, none, 4, data), TMI_OK);
        QCOMPARE(data, "KIV!");

        QCOMPARE(tag->killTag("kill"), TMI_OK);
        // A killed tag no longer answers, so it looks the same as a tag that has left the field.
        QCOMPARE(tag->readFromTag(QkivGen2Tag::BANK_USER, 1, none, 4, data), TMI_TAG_NOT_IN_RANGE);
    }

    void aSilentReaderStopsRespondingAndIsThenLost()
    {
        Bench bench(reader());
        QSignalSpy states(bench.reader(), &QkivReaderInterface::changedState);
        QSignalSpy lost(bench.reader(), &QkivReaderInterface::lostConnection);
        // The short interval lets the loss happen well within the time that QTRY_COMPARE waits.
        QCOMPARE(bench.reader()->setHeartBeat(true, 100), RES_OK);
        bench.device().setSilent();

        QTRY_COMPARE(lost.size(), 1);
        // The spy holds one argument list per signal, so this checks the order of the two states
        // and also that neither is announced twice.
        QCOMPARE(states, (QList<QVariantList>{{STATE_NOT_RESPONDING}, {STATE_OFFLINE}}));
    }

    void survivesAHundredReboots()
    {
        constexpr int Reboots = 100;
        Bench bench(reader().withRestartTime(0).withTag(plainTag()));
        const QString id = bench.reader()->readerId();
        for (int count = 1; count <= Reboots; ++count) {
            // The old reader is deleted during the round and bench.reader() then gives the new
            // one, so the old one is followed through a pointer that turns null.
            const QPointer<QkivReaderInterface> old = bench.reader();
            QSignalSpy lost(old, &QkivReaderInterface::lostConnection);
            QCOMPARE(old->startCyclicInventory(0), RES_OK);
            QCOMPARE(old->reboot(), RES_OK);
            // The program lets go of a reader at once; one that restarts by itself is noticed later.
            if (count % 2 == 0)
                old->destroy();
            // Both conditions are needed. The loss alone does not show that the device has
            // restarted, and attaching too early could reach it before it went down. The count
            // equals the round, so a missed or doubled restart fails at once.
            QVERIFY(QTest::qWaitFor([&] { return !lost.isEmpty() && bench.device().restartCount() == count; }));
            QCOMPARE(bench.attach(), QkivReaderManager::ADD_OK);
            // In odd rounds nothing here calls destroy(), yet the replaced reader must still be
            // deleted.
            QVERIFY(QTest::qWaitFor([&] { return !old; }));
            QCOMPARE(lost.size(), 1);
        }
        QCOMPARE(bench.reader()->readerId(), id);
    }

    void keepsItsIdInTheBootloader()
    {
        Bench bench(reader());
        const QString id = bench.reader()->readerId();
        // Type and name are copied now because the reader is deleted after destroy(), and they are
        // needed to open the same device again.
        const DeviceType deviceType = bench.reader()->deviceType();
        const QString deviceName = bench.reader()->deviceName();
        QCOMPARE(bench.reader()->switchSystem(), RES_OK);
        bench.reader()->destroy();
        QTRY_COMPARE(bench.device().restartCount(), 1);

        // With the log emptied here, the loop at the end sees just the commands sent while
        // attaching to the bootloader.
        bench.device().clearLog();
        QCOMPARE(bench.manager().addReader(deviceType, deviceName), QkivReaderManager::ADD_OK);
        // Looking the reader up under the old id is itself the check that the id has not changed.
        const QkivReaderInterface* bootloader = bench.manager().readerInterface(id);
        QVERIFY(bootloader);
        QCOMPARE(bootloader->currentSystem(), SYSTEM_BOOTLOADER);
        QVERIFY(bootloader->readerCaps() & CAP_UPDATE);
        QCOMPARE(bootloader->tagFunctionCaps(), 0u);
        // Attaching to a bootloader may ask who it is and nothing more, so a command of another
        // group fails the test.
        for (const Command command : bench.device().commands())
            QCOMPARE(Kiv::groupOf(command), Kiv::Group::Identity);
    }
};

VESMIRA_TEST(ReaderJourneyTest)
#include "ReaderJourneyTest.moc"
