#include "Bench.h"
#include "TestRunner.h"

using namespace QkivGlobal;
using namespace Sim;
using Reader = QkivReaderInterface;

/// What a reader sends on its own.
class ReaderEventsTest : public QObject
{
    Q_OBJECT

    static TagEvent plainEvent()
    {
        TagEvent event;
        event.tagId = hexBytes("0AFF");
        return event;
    }

    static TagReadEvent deliver(Bench& bench, const TagEvent& event)
    {
        QSignalSpy reads(bench.reader(), &Reader::cyclicInventory);
        bench.device().sendRead(event);
        return reads.wait() ? reads[0][0].value<TagReadEvent>() : TagReadEvent();
    }

private slots:
    void aReadCarriesEveryFieldThatWasReported()
    {
        Bench bench;
        const TagReadEvent bare = deliver(bench, plainEvent());
        QCOMPARE(bare.tagId, "0A-FF");
        QVERIFY(!bare.hasRSSI && !bare.hasAntenna && !bare.hasMemory && !bare.hasTrigger && !bare.hasState);

        TagEvent event = plainEvent();
        event.rssi = hexBytes("08 10");
        event.memory = TagEvent::Memory{3, 0x0102, "data"};
        event.trigger = 0b1001;
        event.antenna = 2;
        event.frequency = 866300;
        event.handle = "hd";
        event.state = 0x01AB;
        event.battery = 77;
        event.pc = "pc";
        event.messageId = 5;
        event.rn16 = "rn";
        event.nxpBrandId = "id";
        event.applicationData = hexBytes("0102");
        const TagReadEvent read = deliver(bench, event);
        QVERIFY(read.hasRSSI && read.hasMemory && read.hasTrigger && read.hasAntenna && read.hasFrequency &&
                read.hasHandle && read.hasState && read.hasBattery && read.hasPC && read.hasMessageId && read.hasRN16 &&
                read.hasNxpBrandId && read.hasApplicationInfo);
        QCOMPARE(read.rssi, hexBytes("32 08 10"));
        QCOMPARE(
            (QList<uint>{read.memBank, read.memAddr, read.antennaId, read.frequency, read.battery, read.messageId}),
            (QList<uint>{3, 0x0102, 2, 866300, 77, 5}));
        QCOMPARE(read.memData + read.handle + read.pc + read.rn16 + read.nxpBrandId, "datahdpcrnid");
        QCOMPARE(read.triggerName, "Button, Low Battery");
        QCOMPARE(read.stateName, "0x01AB");
        Reader::ApplicationInformation information;
        bench.reader()->getApplicationInformation(read.applicationInfo, information);
        QCOMPARE(information.value(1).second, "01-02");
    }

    void scalesTheRssi_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QByteArray>("channels");
        QTest::addColumn<QByteArray>("rssi");
        QTest::newRow("passive, beyond the scale") << false << hexBytes("C8 00") << hexBytes("64 C8 00");
        QTest::newRow("no channel") << true << QByteArray("") << QByteArray();
        QTest::newRow("-75 dBm") << true << hexBytes("B5") << hexBytes("32 B5");
        QTest::newRow("-128 dBm") << true << hexBytes("80") << hexBytes("00 80");
    }

    void scalesTheRssi()
    {
        QFETCH(bool, active);
        QFETCH(QByteArray, channels);
        Bench bench(active ? activeReader() : passiveReader());
        TagEvent event = plainEvent();
        event.rssi = channels;
        QTEST(deliver(bench, event).rssi, "rssi");
    }

    void anExclusiveListenerTakesTheReads()
    {
        Bench bench;
        QSignalSpy shared(bench.reader(), &Reader::cyclicInventory);
        int taken = 0;
        const auto claim = connect(bench.reader(), &Reader::exclusive_cyclicInventory, this, [&] { ++taken; });
        bench.device().sendRead(plainEvent());
        QTRY_COMPARE(taken, 1);
        QCOMPARE(shared.size(), 0);

        disconnect(claim);
        bench.device().sendRead(plainEvent());
        QTRY_COMPARE(shared.size(), 1);
    }

    void anActiveReaderAcknowledgesOnlyWhenToldTo()
    {
        Bench bench(activeReader());
        deliver(bench, plainEvent());
        bench.active()->setAcknowledgeTags(true);
        deliver(bench, plainEvent());
        QCOMPARE(bench.device().payloads(Command::AcknowledgeTag), {hexBytes("02 0AFF")});
    }

    void followsStateStatusAndPins()
    {
        Bench bench(passiveReader().withGpio(0b1111, 0, 0b1111));
        Reader* reader = bench.reader();
        QSignalSpy actions(reader, &Reader::changedAction);
        QCOMPARE(reader->startCyclicInventory(30), RES_OK);
        QCOMPARE(bench.device().payloads(Command::StartInventory), {hexBytes("0000001E")});
        QTRY_COMPARE(actions, (QList<QVariantList>{{ACTION_SCANNING}, {ACTION_IDLE}}));

        QSignalSpy status(reader, &Reader::changedStatusRegister);
        QSignalSpy pins(reader, &Reader::changedGpioValues);
        bench.device().setStatusRegister(0b101);
        bench.device().setGpioInputs(0b0110);
        QTRY_COMPARE(pins.size(), 1);
        QCOMPARE(status.size(), 1);
        QCOMPARE(reader->statusRegisterBitDescriptions().size(), 2);
        QCOMPARE(reader->gpioValues(), 0b0110u);
    }

    void decodesNotificationsAndDropsMalformedOnes()
    {
        const std::tuple<quint8, const char*, QVariant> rows[] = {
            {0, "02", true},
            {1, "0D37FC", 866300u},
            {2, "", true},
            {3, "FFB5", -75},
            {4, "03", 3},
            {5, "02 FF9C", hexBytes("02 FFFFFF9C")},
            {6, "02 01 03E8", hexBytes("02 01 000003E8")},
        };
        Bench bench;
        QSignalSpy notifications(bench.reader(), &Reader::notification);
        QList<QVariantList> expected;
        bench.device().sendNotification(7);
        for (const auto& [id, payload, value] : rows) {
            bench.device().sendNotification(id, hexBytes(payload) + 'x');
            if (*payload)
                bench.device().sendNotification(id, hexBytes(payload).chopped(1));
            bench.device().sendNotification(id, hexBytes(payload));
            expected.append({QVariant::fromValue(id), value});
        }
        QTRY_COMPARE(notifications, expected);
        QCOMPARE(bench.reader()->getNotificationName(6), "RFP Error");
        QCOMPARE(bench.reader()->getNotificationName(7), "");
    }
};

VESMIRA_TEST(ReaderEventsTest)
#include "ReaderEventsTest.moc"
