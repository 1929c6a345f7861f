/*
 * Tests the wire format in both directions: QkivFrame against literal bytes, QkivFrameParser
 * against whole, split and damaged streams, and the tag event records that travel in a payload.
 * Most streams are built by frameWith and read back by payloadsIn, which compares payloads only.
 * The literal frames pin the format itself, since an error made alike by encoder and parser would
 * pass a round trip.
 */
#include "QkivFrameParser.h"
#include "QkivTagEventRecords.h"
#include "TestRunner.h"
#include "TraceRecorder.h"

using Kiv::Command;
using Kiv::Status;

namespace {

QByteArrayList payloadsIn(const QByteArray& stream, int chunkSize)
{
    // One parser serves the whole stream, as it must keep an unfinished frame from one chunk to
    // the next. The last chunk may be shorter, because mid() stops at the end.
    QkivFrameParser parser;
    QByteArrayList payloads;
    for (int offset = 0; offset < stream.size(); offset += chunkSize) {
        for (const QkivFrame& frame : parser.feed(stream.mid(offset, chunkSize)))
            payloads << frame.payload;
    }
    return payloads;
}

QByteArray frameWith(const QByteArray& payload)
{
    return QkivFrame{Command::Application, 1, Status::Ok, payload}.encode();
}

} // namespace

class FrameTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheDocumentedBytes_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("payload");
        const auto hex = QByteArray::fromHex;
        QTest::newRow("request") << hex("4B4956 0101 0001 00 0000 7ABB") << 0x0101 << 1 << 0 << QByteArray();
        QTest::newRow("reply") << hex("4B4956 0101 0001 00 0004 81000001 167B") << 0x0101 << 1 << 0 << hex("81000001");
        // Bytes 4B 49 56 in the payload would look like the mark that opens a frame, so a 00 goes
        // in after 4B 49. The length field still says 4, the size without the added byte.
        QTest::newRow("stuffed") << hex("4B4956 010B 0002 00 0004 034B490056 0A85") << 0x010B << 2 << 0
                                 << hex("034B4956");
        QTest::newRow("tag error") << hex("4B4956 0604 1234 A2 0000 2377") << 0x0604 << 0x1234 << 0xA2 << QByteArray();
    }

    void matchesTheDocumentedBytes()
    {
        QFETCH(QByteArray, wire);
        QFETCH(int, command);
        QFETCH(int, sequence);
        QFETCH(int, status);
        QFETCH(QByteArray, payload);
        const QkivFrame frame{Command(command), quint16(sequence), Status(status), payload};
        QCOMPARE(frame.encode().toHex(), wire.toHex());

        const std::vector<QkivFrame> parsed = QkivFrameParser().feed(wire);
        QCOMPARE(parsed.size(), 1U);
        QCOMPARE(parsed[0].command, frame.command);
        QCOMPARE(parsed[0].sequence, frame.sequence);
        QCOMPARE(parsed[0].status, frame.status);
        QCOMPARE(parsed[0].payload, payload);
    }

    // The sequence numbers run the checksum through every value, those that look like the mark too.
    void readsEverySequenceNumber()
    {
        // The same parser reads all 65536 frames, and each must come out of the very call that fed
        // it. Bytes held back would show as a missing frame.
        QkivFrameParser parser;
        for (int sequence = 0; sequence <= 0xFFFF; ++sequence) {
            const auto frames = parser.feed(QkivFrame{Command::GetName, quint16(sequence), Status::Ok, {}}.encode());
            QVERIFY(frames.size() == 1 && frames[0].sequence == sequence);
        }
    }

    void carriesTheLongestPayloadAndRefusesMore()
    {
        // The payload consists of the first two bytes of the mark over and over, so the limit must
        // apply to the payload and not to what is sent. One byte more makes encode() return
        // nothing.
        const QByteArray longest = QByteArray("KI").repeated(QkivFrame::MaxPayloadSize / 2);
        QCOMPARE(payloadsIn(frameWith(longest), 100), QByteArrayList{longest});
        QVERIFY(frameWith(longest + 'x').isEmpty());
    }

    void aFrameInsideAPayloadStaysData()
    {
        const QByteArray inner = frameWith("inner");
        // Fed byte by byte, the inner frame must not be taken for a new one when its mark goes by.
        QCOMPARE(payloadsIn(frameWith(inner), 1), QByteArrayList{inner});
    }

    void dropsBadInputAndReadsTheNextFrame_data()
    {
        QTest::addColumn<QByteArray>("bad");
        const QByteArray frame = frameWith("aKIb");
        // The noise ends in K, so together with the next frame the parser sees KKIV and must still
        // find the mark at the second K.
        QTest::newRow("noise") << QByteArray("\x01KKI\xFFK");
        // The header announces 0x0801 bytes, which is 2049 and over the limit.
        QTest::newRow("oversized") << QByteArray::fromHex("4B4956 0701 0001 00 0801") + QByteArray(3000, 'x');
        for (int size = 1; size < frame.size(); ++size)
            QTest::addRow("cut to %d bytes", size) << frame.left(size);
        for (int position = 0; position < frame.size(); ++position) {
            QByteArray corrupt = frame;
            // One bit changes in each byte in turn. In the length 0004 this gives 0404 or 0000: a
            // frame that claims 1028 bytes, more than ever follow, or one that claims none.
            corrupt[position] = corrupt[position] ^ 0x04;
            QTest::addRow("byte %d corrupt", position) << corrupt;
        }
    }

    void dropsBadInputAndReadsTheNextFrame()
    {
        QFETCH(QByteArray, bad);
        const QByteArray stream = frameWith("before") + bad + frameWith("after");
        // The small chunks split marks, headers and checksums between calls; the last size feeds
        // everything at once.
        for (const int chunkSize : {1, 2, 7, stream.size()}) {
            const TraceRecorder trace(0);
            QCOMPARE(payloadsIn(stream, chunkSize), QByteArrayList({"before", "after"}));
            QVERIFY(trace.contains("WARNING: Dropped"));
        }
    }

    void goodFramesCauseNoWarning()
    {
        const TraceRecorder trace(0);
        QCOMPARE(payloadsIn(frameWith("KIV") + frameWith("K") + frameWith({}), 1).size(), 3);
        QCOMPARE(trace.lines(), QStringList());
    }

    void decodesEveryTagEventRecord()
    {
        // Each record is a type byte, a length byte and the value, with numbers high byte first.
        // For example, 06 03 0D3A54 is the frequency 866900, and 03 05 02 0010 E280 is bank 2,
        // address 0x10 and the data E280.
        const QByteArray payload = QByteArray::fromHex("0102AABB 0202100F 0305020010E280 040400000102 050103 06030D3A54"
                                                       "07021234 0802003A 090164 0A023000 0B0107 0C025678 0D02AAAA"
                                                       "0E0199");
        const auto event = QkivGlobal::decodeTagEvent(payload);
        QVERIFY(event);
        QCOMPARE(event->tagId.toHex(), "aabb");
        QCOMPARE(event->rssi.value().toHex(), "100f");
        QCOMPARE(event->memory.value().bank, 2);
        QCOMPARE(event->memory.value().address, 0x10);
        QCOMPARE(event->memory.value().data.toHex(), "e280");
        QCOMPARE(event->trigger.value(), 0x102U);
        QCOMPARE(event->antenna.value(), 3);
        QCOMPARE(event->frequency.value(), 866900U);
        QCOMPARE(event->handle.value().toHex(), "1234");
        QCOMPARE(event->state.value(), 0x3A);
        QCOMPARE(event->battery.value(), 100);
        QCOMPARE(event->pc.value().toHex(), "3000");
        QCOMPARE(event->messageId.value(), 7);
        QCOMPARE(event->rn16.value().toHex(), "5678");
        QCOMPARE(event->nxpBrandId.value().toHex(), "aaaa");
        QCOMPARE(event->applicationData.value().toHex(), "99");
        // This holds only while the encoder writes the records in ascending order of type, as they
        // stand above.
        QCOMPARE(QkivGlobal::encodeTagEvent(*event).toHex(), payload.toHex());
    }

    void skipsUnknownRecordsAndRefusesMalformedOnes()
    {
        // The unknown record 7F holds 05 01, which looks like the head of an antenna record.
        // Skipping just its head would turn the next bytes into an antenna; the whole value must
        // go. A tag ID may be empty, but its record must be there.
        const auto event = QkivGlobal::decodeTagEvent(QByteArray::fromHex("7F020501 0100"));
        QVERIFY(event && event->tagId.isEmpty() && !event->antenna);

        // Refused are an empty payload, one without a tag ID, records cut short, and known records
        // whose value has the wrong size, even if a good record follows.
        for (const char* payload : {"", "050101", "01", "0105AA", "0101AA 05020102", "0101AA 06020102 050101",
                                    "0101AA 03020100 050101", "0101AA 7F09"})
            QVERIFY2(!QkivGlobal::decodeTagEvent(QByteArray::fromHex(payload)), payload);
    }
};

VESMIRA_TEST(FrameTest)
#include "FrameTest.moc"
