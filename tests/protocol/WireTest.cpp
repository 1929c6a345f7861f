#include "QkivFrameParser.h"
#include "QkivPipe.h"
#include "QkivProtocolHandlerKIV.h"
#include "QkivTagEventRecords.h"
#include "TestRunner.h"
#include "TraceRecorder.h"

#include <future>

using namespace QkivGlobal;
using Kiv::Command;

namespace {

constexpr int PatientMs = 60'000;

QByteArray bytes(const char* text)
{
    return QByteArray::fromHex(text);
}

// A reply whose CRC is 4B 49, with and without the stuffing byte that a sender puts behind it.
const QByteArray StuffedAtTheEnd = bytes("4B4956 0107 009D 00 0001 01 4B49 00");
const QByteArray UnstuffedAtTheEnd = bytes("4B4956 0107 009D 00 0001 01 4B49");
const QByteArray NameReply = bytes("4B4956 010A 0001 00 0002 0141 2239");

QStringList framesIn(const QByteArray& stream, int chunkSize)
{
    QkivFrameParser parser;
    QStringList frames;
    for (int offset = 0; offset < stream.size(); offset += chunkSize) {
        for (const QkivFrame& frame : parser.feed(stream.mid(offset, chunkSize)))
            frames << frame.toTraceText();
    }
    return frames;
}

/// The host's handler on one end of a pipe, and the raw bytes of the reader's end in the test's hands.
struct RawLink
{
    RawLink()
    {
        auto [hostEnd, readerEnd] = QkivPipe::createPair();
        host = std::make_unique<QkivProtocolHandlerKIV>(hostEnd.release(), DEVICE_PIPE);
        host->setTimeOut(PatientMs);
        reader = std::move(readerEnd);
    }

    /// Waits for this many bytes from the host.
    QByteArray receive(int size) const
    {
        QByteArray received;
        std::ignore = QTest::qWaitFor(
            [&] {
                received += reader->readAll();
                return received.size() >= size;
            },
            PatientMs);
        return received;
    }

    std::unique_ptr<QkivProtocolHandlerKIV> host;
    std::unique_ptr<QIODevice> reader;
};

} // namespace

/// The wire format at the edges that a reader written from the protocol document meets.
class WireTest : public QObject
{
    Q_OBJECT

private slots:
    void aFrameEndsWithItsLastCrcByte_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::newRow("stuffing byte behind the CRC") << StuffedAtTheEnd + NameReply;
        QTest::newRow("no stuffing byte behind the CRC") << UnstuffedAtTheEnd + NameReply;
    }

    void aFrameEndsWithItsLastCrcByte()
    {
        QFETCH(QByteArray, stream);
        for (const int chunkSize : {1, 3, stream.size()}) {
            const TraceRecorder trace(0);
            QCOMPARE(framesIn(stream, chunkSize), QStringList({"0107 #157 status 00: 01", "010a #1 status 00: 0141"}));
            QCOMPARE(trace.lines(), QStringList());
        }
        // Taken without waiting for a byte that may only come with the next frame.
        QCOMPARE(QkivFrameParser().feed(UnstuffedAtTheEnd).size(), 1U);
    }

    void aWronglyStuffedFrameIsDroppedAndTheNextTaken()
    {
        const TraceRecorder trace(0);
        const QByteArray wrong = bytes("4B4956 010B 0002 00 0004 034B49 01 56 0A85");
        QCOMPARE(framesIn(wrong + NameReply, 1), QStringList({"010a #1 status 00: 0141"}));
        QVERIFY(trace.contains("Dropped a frame: wrongly stuffed"));
    }

    void readsTagEventRecordsAsDocumented()
    {
        const auto twice = decodeTagEvent(bytes("0101AA 050101 0101BB 050102"));
        QVERIFY(twice);
        QCOMPARE(twice->tagId, bytes("BB"));
        QCOMPARE(twice->antenna.value(), 2);

        // The record keeps what came; the reader object decides what an RSSI of this size is worth.
        for (const char* rssi : {"020110", "0203101112", "0200"}) {
            const auto event = decodeTagEvent(bytes("0101AA") + bytes(rssi));
            QVERIFY2(event, rssi);
            QCOMPARE(event->rssi.value(), bytes(rssi).mid(2));
        }
    }

    void aStateChangeRightBehindTheOkCounts()
    {
        RawLink link;
        QList<Kiv::ReaderState> states;
        connect(link.host.get(), &QkivProtocolHandlerKIV::stateChanged,
                [&](Kiv::ReaderState state) { states << state; });
        QSignalSpy beats(link.host.get(), &QkivProtocolHandlerKIV::heartBeat);
        const auto startFor10Ms = [&link] {
            return std::async(std::launch::async, [&link] {
                return link.host->request(Command::StartInventory, bytes("0000000A")).result;
            });
        };

        auto first = startFor10Ms();
        QCOMPARE(link.receive(16).toHex(' '), bytes("4B4956 0601 0001 00 0004 0000000A 2521").toHex(' '));
        // One write, so that both frames arrive in one piece.
        link.reader->write(bytes("4B4956 0601 0001 00 0000 63FF") + bytes("4B4956 9003 0000 00 0001 00 1AB8"));
        QCOMPARE(first.get(), RES_OK);
        QTRY_COMPARE(states, QList<Kiv::ReaderState>{Kiv::ReaderState::Idle});

        // Sent before the OK to the next start, the report is stale.
        auto second = startFor10Ms();
        QCOMPARE(link.receive(16).toHex(' '), bytes("4B4956 0601 0002 00 0004 0000000A ED54").toHex(' '));
        link.reader->write(bytes("4B4956 9003 0000 00 0001 00 1AB8") + bytes("4B4956 0601 0002 00 0000 F823") +
                           bytes("4B4956 9001 0000 00 0000 28EC"));
        QCOMPARE(second.get(), RES_OK);
        QTRY_COMPARE(beats.size(), 1);
        QCOMPARE(states.size(), 1);
    }
};

VESMIRA_TEST(WireTest)
#include "WireTest.moc"
