/*
 * Checks how a tag event keeps its records and how it crosses a QDataStream. The format is pinned
 * down by bytes written out by hand, so an error made alike in reading and writing cannot cancel
 * itself out. The constants and entry build such bytes in hexadecimal, and the tests swap single
 * pieces to get damaged input. Incomplete data and corrupt data must end in different stream
 * states.
 */
#include "TagEvent.h"

#include "TestRunner.h"

namespace {

QByteArray toBytes(const TagEvent& event)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << event;
    return bytes;
}

// Holds one record of each of 13 kinds, the number that the byte by byte test expects. A kind
// added here has to be counted there too.
TagEvent eventWithAllRecords()
{
    TagEvent event("00-00-00-07", "Dock", "Hall", "Gen2", 1, "AB-CD", "\xAB\xCD");
    RSSI_Information rssi(200);
    rssi.addChannel("Q", -120, -30, -75, "dB");
    event.add(GENERIC_Information(3, "Voltage", "3.1 V"));
    event.add(rssi);
    // The bank's name is left empty, so that memBankName has to fall back on "2".
    event.add(MEMORY_Information("", 2, 6, "\x01\x02"));
    event.add(TRIGGER_Information(0x80000001, "Button"));
    event.add(ANTENNA_Information(2));
    event.add(FREQUENCY_Information(865700));
    event.add(HANDLE_Information("ha"));
    event.add(STATE_Information(0xFFFF, "Moving"));
    event.add(BATTERY_Information(250));
    event.add(PC_Information("pc"));
    event.add(MESSAGEID_Information(129));
    event.add(RN16_Information("rn"));
    event.add(NXP_BRANDID_Information("br"));
    return event;
}

// An event of reader "R" with the tag "T", in pieces that a test can replace.
const QByteArray texts = "000000020052 ffffffff 00000000";
// A Julian day, the milliseconds since midnight and a mark for local time. Day 0x258960 is
// 2460000, which is 24 February 2023.
const QByteArray localTime = "0000000000258960 00000001 00";
// A string is its length in bytes followed by UTF-16, so 00000002 0054 is "T". A length of
// ffffffff stands for a null string, 00000000 for an empty one.
const QByteArray countAndTag = "0000000000000001 000000020047 00000001 000000020054 00000001ab";
// Ends just before the record count, which the tests append themselves.
const QByteArray head = texts + localTime + countAndTag;
const QByteArray antennaBody = "00000004 0000000e0041004e00540045004e004e0041 00000002";
const QByteArray rssiBody = "00000001 000000080052005300530049 39";

// The class name goes out as a C string whose length counts the closing zero:
// "ANTENNA_Information" has 19 characters and gets 00000014.
QByteArray entry(const QByteArray& id, const QByteArray& className, const QByteArray& body)
{
    const QByteArray length = QByteArray::number(className.size() + 1, 16).rightJustified(8, '0');
    return id + "00000400 00" + length + className.toHex() + "00" + body;
}

} // namespace

class TagEventTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAsOneReadOfNow()
    {
        const QDateTime before = QDateTime::currentDateTime();
        TagEvent event("id", "name", "place", "Gen2", 1, "AB", "\xAB");

        QVERIFY(before <= event.readTime() && event.readTime() <= QDateTime::currentDateTime());
        QCOMPARE(event.visualTagId(), "AB");
        event.increasReadCount(5);
        QCOMPARE(event.readCount(), 6);
    }

    void keepsOneRecordPerIdInAscendingOrder()
    {
        TagEvent event;
        event.add(GENERIC_Information());
        event.add(ANTENNA_Information(2));
        event.add(RSSI_Information());
        // Replaces the record with antenna 2, since both have the same ID.
        event.add(ANTENNA_Information(3));

        QStringList types;
        event.forEachRecord([&types](const TagEventInformation& record) { types << record.typeString(); });
        QCOMPARE(types, QStringList({"RSSI", "ANTENNA", "GENERIC-INFO"}));
        QCOMPARE(event.find<ANTENNA_Information>()->antennaId(), 3U);
        QVERIFY(!event.getInformation(STATE_Information::Id).isValid());
    }

    void readsAndWritesTheExactBytes()
    {
        // On the stream the records stand in falling order of ID, 4 before 1, although
        // forEachRecord goes upwards. The last comparison holds the writer to this order.
        const QByteArray bytes =
            QByteArray::fromHex(head + "00000002" + entry("00000004", "ANTENNA_Information", antennaBody) +
                                entry("00000001", "RSSI_Information",
                                      rssiBody + "00000001 000000020051 ffffff88 00000020 00000007 000000020064"));
        QDataStream in(bytes);
        TagEvent event;
        in >> event;

        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(event.readerId(), "R");
        QCOMPARE(event.readTime(), QDateTime(QDate(2023, 2, 24), QTime(0, 0, 0, 1)));
        QCOMPARE(event.find<ANTENNA_Information>()->antennaId(), 2U);
        QCOMPARE(event.find<RSSI_Information>()->percent(), 57);
        QCOMPARE(event.find<RSSI_Information>()->getChannels().first().min, -120);
        QCOMPARE(toBytes(event).toHex(), bytes.toHex());
    }

    void everyRecordCrossesAStreamThatArrivesByteByByte()
    {
        const QByteArray bytes = toBytes(eventWithAllRecords());
        // Starts out filled, so that a read that breaks off has to empty it.
        TagEvent event = eventWithAllRecords();
        for (int size = 0; size <= bytes.size(); ++size) {
            QDataStream in(bytes.left(size));
            in.startTransaction();
            in >> event;
            // A cut stream must report ReadPastEnd at each length. The transaction then rolls
            // back, and the reader can try again once more bytes are in.
            QCOMPARE(in.commitTransaction(), size == bytes.size());
            QCOMPARE(in.status(), size == bytes.size() ? QDataStream::Ok : QDataStream::ReadPastEnd);
            QCOMPARE(event.getInformations().size(), size == bytes.size() ? 13 : 0);
        }

        QCOMPARE(toBytes(event), bytes);
        // The visual ID was set in the original event but is not part of the stream.
        QVERIFY(event.visualTagId().isNull());
        QCOMPARE(event.find<STATE_Information>()->state(), 0xFFFF);
        QCOMPARE(event.find<MEMORY_Information>()->memBankName(), "2");
    }

    void refusesWhatNoWriterSends_data()
    {
        QTest::addColumn<QByteArray>("hex");
        const QByteArray oneRecord = head + "00000001";
        // Announces far more bytes than follow. The length must be refused as such, not taken for
        // data still on its way.
        QTest::newRow("huge text") << QByteArray("7ffffff0");
        QTest::newRow("half a character") << QByteArray("00000001 41");
        // The closing 03 marks a date with a named time zone, where local time has 00.
        QTest::newRow("time zone by name") << texts + "0000000000258960 00000001 03";
        QTest::newRow("huge record count") << head + "7fffffff";
        QTest::newRow("huge channel count") << oneRecord + entry("00000001", "RSSI_Information", rssiBody + "7fffffff");
        QTest::newRow("class that is no record") << oneRecord + entry("00000004", "TagEvent", antennaBody);
        // The entry says 5 while the record's own body says 4.
        QTest::newRow("record under another id") << oneRecord + entry("00000005", "ANTENNA_Information", antennaBody);
        QTest::newRow("list in place of a record") << oneRecord + "00000004 00000009 00 7fffffff";
    }

    void refusesWhatNoWriterSends()
    {
        QFETCH(QByteArray, hex);
        QDataStream in(QByteArray::fromHex(hex));
        TagEvent event;
        in >> event;

        // ReadPastEnd would be wrong here, as a caller would then wait for bytes that cannot mend
        // the data.
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QVERIFY(event.getInformations().isEmpty());
    }
};

VESMIRA_TEST(TagEventTest)
#include "TagEventTest.moc"
