/*
 * Runs inventories on simulated readers and checks which tags are reported, with which fields, in
 * what order and how fast. A ReaderSpec with its tags becomes a SimulatedReader, a SimulatorHost
 * sets parameters and starts the inventory by ask() or scan(), and the results collect in the
 * host's reads, states and notifications. These lists add up over inventories started by ask(), so
 * a test clears them where it needs a fresh start. tagNumber() and numbersOf() translate between
 * ids and plain numbers, which keeps the expected orders readable.
 */
#include "NxpChip.h"
#include "SimulatorHost.h"
#include "TestRunner.h"

#include <QElapsedTimer>

using namespace Sim;
using QkivGlobal::TagEvent;
namespace Parameter = Kiv::VornParameter;

namespace {

// The id is the number as two big-endian bytes, 3 giving 00-03; numbersOf() reverses this.
SimulatedTag tagNumber(quint16 number)
{
    return plainTag().withId(QkivByteWriter().u16(number).bytes());
}

ReaderSpec readerWithThreeTags()
{
    // The ids count up from the first, so the tags are 1, 2 and 3.
    return passiveReader().withTags(manyTags(3, tagNumber(1))).withReadRate(2000);
}

QList<int> numbersOf(const QList<TagEvent>& reads)
{
    QList<int> numbers;
    for (const TagEvent& read : reads)
        numbers << QkivByteReader(read.tagId).u16();
    return numbers;
}

} // namespace

class SimulatedInventoryTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsTheFieldsThatAreSwitchedOn()
    {
        SimulatedReader reader(passiveReader().withTag(nxpTag()));
        SimulatorHost host(reader);
        host.ask(Command::SetParameter, "0002 01 00");
        QCOMPARE(encodeTagEvent(host.scan(1).value(0)), hexBytes("01 0C") + nxpTag().id());

        for (const QByteArray address : {"0002", "0005", "0024", "0025", "002E", "002F"})
            QCOMPARE(host.ask(Command::SetParameter, address + "01 01"), "OK");
        // The value is nine bytes long, 1 + 1 + 2 + 1 + 4, and sets up the read of tag memory that
        // then comes with a report.
        QCOMPARE(host.ask(Command::SetParameter, "0006 09 01 02 0001 02 00000000"), "OK");
        const TagEvent read = host.scan(1).value(0);
        QCOMPARE(read.rssi, hexBytes("1C 15"));
        QCOMPARE(read.frequency, 865700u);
        QCOMPARE(read.pc, hexBytes("30 00"));
        QCOMPARE(read.nxpBrandId, hexBytes("AA AA"));
        QVERIFY(read.rn16 && read.memory && read.handle);
        QCOMPARE(read.memory->data, hexBytes("68 07"));
        QCOMPARE(host.ask(Command::ReadByHandle, read.handle->toHex() + "02 0000 00000000 02"), "OK E2-00");
    }

    void anActiveReaderReportsOneChannelAndTheTagsOwnFields()
    {
        SimulatedReader reader(activeReader().withTag(beaconTag()));
        const TagEvent read = SimulatorHost(reader).scan(1).value(0);
        QCOMPARE(read.tagId, hexBytes("00-00-10-01"));
        QCOMPARE(read.rssi, hexBytes("CC"));
        QCOMPARE(read.battery, 90);
    }

    void sendsAnExactNumberOfReadsOverManyTags()
    {
        SimulatedReader reader(passiveReader().withTags(manyTags(10'000)).withReadRate(0).withReadLimit(25'000));
        SimulatorHost host(reader.address());
        QSet<QByteArray> ids;
        for (const TagEvent& read : host.scan(25'000))
            ids << read.tagId;
        // 25,000 reads are two full rounds of the 10,000 tags and half of a third, so no tag may
        // be missing.
        QCOMPARE(ids.size(), 10'000);
        QCOMPARE(host.reads.size(), 25'000);
        QCOMPARE(reader.readsSent(), 25'000);
    }

    void aTimedInventoryKeepsItsRateAndEndsByItself()
    {
        SimulatedReader reader(readerWithThreeTags().withReadRate(500));
        SimulatorHost host(reader);
        QElapsedTimer clock;
        clock.start();
        // 0xC8 is 200 ms; at 500 reads a second that makes 100 reads, give or take one. The lower
        // limit of 199 below allows for a clock that counts whole milliseconds.
        QCOMPARE(host.ask(Command::StartInventory, "000000C8"), "OK");
        QTRY_VERIFY(host.states == QList{Kiv::ReaderState::Idle});
        QVERIFY(clock.elapsed() >= 199);
        QVERIFY2(qAbs(host.reads.size() - 100) <= 1, QByteArray::number(host.reads.size()));
        QCOMPARE(host.ask(Command::GetState), "OK 00");
    }

    void handlerOneReportsEachTagOncePerInventory()
    {
        SimulatedReader reader(readerWithThreeTags().withParameter(Parameter::TagIdHandler, hexBytes("01")));
        SimulatorHost host(reader);
        QCOMPARE(numbersOf(host.scan(3)), QList({1, 2, 3}));

        host.reads.clear();
        host.ask(Command::ActivateNotification, "02");
        host.ask(Command::StartInventory);
        // Waiting for more than three notifications gives the inventory time for repeats, which
        // must not show up, before tag 9 is added.
        QTRY_VERIFY(host.notifications.size() > 3);
        reader.addTag(tagNumber(9));
        QTRY_COMPARE(numbersOf(host.reads), QList({1, 2, 3, 9}));
    }

    void handlerTwoStopsAfterOneTagAndRotates()
    {
        SimulatedReader reader(readerWithThreeTags().withParameter(Parameter::TagIdHandler, hexBytes("02")));
        SimulatorHost host(reader);
        for (int runs = 1; runs <= 4; ++runs) {
            host.ask(Command::StartInventory);
            QTRY_COMPARE(host.states.size(), runs);
        }
        // One read per run, each going on where the last one stopped; the fourth run comes round
        // to tag 1.
        QCOMPARE(numbersOf(host.reads), QList({1, 2, 3, 1}));
    }

    void theModeDecidesWhichTagsAreFound()
    {
        const auto protect = [](NxpChip& chip) { chip.readProtected = true; };
        SimulatedReader reader(
            readerWithThreeTags().withTag(nxpTag().withId(hexBytes("0007")).withChip<NxpChip>(protect)));
        SimulatorHost host(reader);
        // Four reads show that the protected tag 7 is left out: tag 1 follows directly on 3.
        QCOMPARE(numbersOf(host.scan(4)), QList({1, 2, 3, 1}));
        host.ask(Command::SetParameter, "0000 01 04");
        QCOMPARE(numbersOf(host.scan(2)), QList({1, 1}));
        host.ask(Command::SetParameter, "0000 01 03");
        QCOMPARE(numbersOf(host.scan(2)), QList({7, 7}));
    }

    void followsTheAntennaSequenceAndTheFrequencyList()
    {
        SimulatedReader reader(
            passiveReader()
                .withAntennas(4)
                .withTags({tagNumber(1).onAntennas({1}), tagNumber(2).onAntennas({2}), tagNumber(3).onAntennas({3})})
                .withParameter(Parameter::SendFrequency, hexBytes("01")));
        SimulatorHost host(reader);
        // Two steps, antenna 3 and then antenna 1. Antenna 2 is not in the sequence, so tag 2
        // never turns up.
        host.ask(Command::SetAntennaSequence, "02 03 00000000 01 00000000");
        host.ask(Command::SetFrequencies, "00 03 000001 000002 000003");
        for (const char* id : {"01", "02", "04"})
            host.ask(Command::ActivateNotification, id);

        QStringList seen;
        for (const TagEvent& read : host.scan(4))
            seen << QString("%1@%2/%3").arg(numbersOf({read})[0]).arg(*read.antenna).arg(*read.frequency);
        // The frequency moves on with each antenna step, so two antennas run against three
        // frequencies: 3 with 1, 1 with 2, 3 with 3, then 1 with 1 again.
        QCOMPARE(seen.join(' '), "3@3/1 1@1/2 3@3/3 1@1/1");
        QCOMPARE(host.notifications.mid(0, 5), QStringList({"4 03", "1 00-00-01", "2", "4 01", "1 00-00-02"}));

        host.notifications.clear();
        host.ask(Command::DeactivateNotification, "01");
        host.ask(Command::DeactivateNotification, "04");
        host.scan(3);
        // The set drops repeats, so the number of notifications does not matter.
        QCOMPARE(QSet<QString>(host.notifications.begin(), host.notifications.end()), {"2"});
    }

    void hopsAtRandomOverTheWholeList()
    {
        SimulatedReader reader(passiveReader().withTag(plainTag()).withReadRate(2000));
        SimulatorHost host(reader);
        host.ask(Command::SetParameter, "0005 01 01");
        host.ask(Command::SetFrequencies, "01 03 000001 000002 000003");
        QString order;
        for (const TagEvent& read : host.scan(60))
            order += QString::number(*read.frequency);
        QVERIFY(order.contains('1') && order.contains('2') && order.contains('3'));
        QVERIFY(order != QString("123").repeated(20));
    }

    void powerAndFrequencyDecideWhoAnswers()
    {
        // Tag 1 answers under both settings, tag 2 up to attenuation 5, tag 3 near 915000. At 5 on
        // the default frequencies that leaves 1 and 2; at 6 on 915000, which is 0x0DF638, it
        // leaves 1 and 3.
        SimulatedReader reader(passiveReader().withReadRate(2000).withTags(
            {tagNumber(1), tagNumber(2).upToAttenuation(5), tagNumber(3).tunedTo(915000, 1)}));
        SimulatorHost host(reader);
        host.ask(Command::SetAttenuation, "0005");
        QCOMPARE(numbersOf(host.scan(3)), QList({1, 2, 1}));
        host.ask(Command::SetAttenuation, "0006");
        host.ask(Command::SetFrequencies, "00 01 0DF638");
        QCOMPARE(numbersOf(host.scan(3)), QList({1, 3, 1}));
    }

    void tagsComeAndGo()
    {
        const SimulatedTag tag = plainTag().comingAndGoing(100, 50);
        QString presence;
        // Present for 100 ms and away for 50: 0 and 99 fall in the first stretch, 100 and 149 in
        // the gap, and 150 starts the next stretch.
        for (const qint64 timeMs : {0, 99, 100, 149, 150})
            presence += tag.margin({1, 866000, 0, timeMs}) ? '+' : '-';
        QCOMPARE(presence, "++--+");
    }

    void tagsCanBeChangedDuringAnInventory()
    {
        SimulatedReader reader(readerWithThreeTags());
        SimulatorHost host(reader);
        host.ask(Command::StartInventory);
        QTRY_VERIFY(!host.reads.isEmpty());
        reader.removeTag(hexBytes("0003"));
        // The second argument is the position in the tag list, counted from 0, so this takes away
        // tag 2.
        reader.setTagPresent(false, 1);
        QCOMPARE(host.ask(Command::WriteTag, "02 0001 01 0002 00000000 0008"), "OK");
        QCOMPARE(host.ask(Command::GetState), "OK 01");
        QTRY_VERIFY(numbersOf(host.reads).count(8) > 3);
        // Reads from before the changes are still in the list, so only its end is looked at. The
        // write turned tag 1, the one tag left, into number 8.
        QCOMPARE(numbersOf(host.reads).mid(host.reads.size() - 3), QList({8, 8, 8}));
    }
};

VESMIRA_TEST(SimulatedInventoryTest)
#include "SimulatedInventoryTest.moc"
