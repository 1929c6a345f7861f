/*
 * Plays wire bytes spelled out in hex against the real reader classes, with a simulated device at
 * the far end. A test either pushes a frame through the device and waits for the reader's signal,
 * or hooks onBytes to see and answer what the reader sends. The hook's result decides who deals
 * with the bytes: false leaves them to the device's own handling, true means the hook has
 * answered. Length and closing bytes depend on the rest of a frame, so an edited payload needs
 * both redone.
 */
#include "Bench.h"
#include "IsolatedReaderManager.h"
#include "QkivFrameParser.h"
#include "SimulatedDevice.h"
#include "TestRunner.h"

using namespace QkivGlobal;
using namespace Sim;
using Reader = QkivReaderInterface;

/// Tag events and requests as literal bytes, as a reader built from the protocol document sends them.
class ReaderWireTest : public QObject
{
    Q_OBJECT

private slots:
    // The payload is a row of records, each a type, a length and that many bytes. In the first row
    // 000B is 11 bytes: 01 02 0AFF is the tag, 02 02 121F the RSSI, 05 01 01 the antenna. A
    // passive reader's RSSI record has to hold two bytes, an active one's a single byte. An empty
    // last column means that the record is passed over while the read still counts.
    void takesAnRssiRecordOnlyOfItsFamilysSize_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("rssi"); // percent, then the channels
        const auto row = [](const char* name, bool active, const char* frame, const char* rssi) {
            QTest::newRow(name) << active << QByteArray::fromHex(frame) << QByteArray::fromHex(rssi);
        };
        // Tag 0A-FF on antenna 1, with an RSSI record between.
        row("passive, Q and I", false, "4B4956 9002 0000 00 000B 01020AFF 0202121F 050101 BE7F", "60 12 1F");
        row("passive, one byte", false, "4B4956 9002 0000 00 000A 01020AFF 020112 050101 E9A0", "");
        row("passive, three bytes", false, "4B4956 9002 0000 00 000C 01020AFF 0203121F20 050101 0C96", "");
        row("passive, empty", false, "4B4956 9002 0000 00 0009 01020AFF 0200 050101 66B1", "");
        // B5 is a signed byte, 181 - 256 = -75, and is expected to give 50 percent (32 hex).
        row("active, -75 dBm", true, "4B4956 9002 0000 00 000A 01020AFF 0201B5 050101 52FB", "32 B5");
        row("active, two bytes", true, "4B4956 9002 0000 00 000B 01020AFF 0202B5B6 050101 EACE", "");
    }

    void takesAnRssiRecordOnlyOfItsFamilysSize()
    {
        QFETCH(bool, active);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, rssi);
        Bench bench(active ? activeReader() : passiveReader());
        QSignalSpy reads(bench.reader(), &Reader::cyclicInventory);
        bench.device().sendBytes(frame);
        // Returns as soon as the signal comes, so the long limit costs time only when the test
        // fails.
        QVERIFY(reads.wait(30'000));

        // The antenna record follows the RSSI record, so a right antenna shows that a record of
        // the wrong size was skipped by its own length and parsing went on behind it.
        const auto read = reads[0][0].value<TagReadEvent>();
        QCOMPARE(read.tagId, "0A-FF");
        QCOMPARE(read.antennaId, 1U);
        QCOMPARE(read.hasRSSI, !rssi.isEmpty());
        QCOMPARE(read.rssi.toHex(' '), rssi.toHex(' '));
    }

    // The type picks the reader object, which then asks for the whole identity, the type again among it.
    void connectingAsksTheTypeFirstAndThenTheIdentity()
    {
        SimulatedReader device;
        const auto received = std::make_shared<QByteArray>();
        // The hook shares ownership of the buffer because the device, declared first, outlives the
        // local pointer.
        device.call([received](SimulatedDevice& simulated) {
            simulated.onBytes([received](const QByteArray& bytes) {
                *received += bytes;
                return false;
            });
        });
        IsolatedReaderManager isolated;
        QCOMPARE(isolated.manager.addReader(DEVICE_TCP, device.address()), QkivReaderManager::ADD_OK);

        // Seven requests of 12 bytes, all without payload. The sequence number runs on from 1 to
        // 7, also across the change to the chosen reader object.
        const QByteArray first = QByteArray::fromHex("4B4956 0101 0001 00 0000 7ABB"   // GetReaderType
                                                     "4B4956 0102 0002 00 0000 2F87"   // GetSerialNumber
                                                     "4B4956 0101 0003 00 0000 97D3"   // GetReaderType
                                                     "4B4956 0103 0004 00 0000 4DBE"   // GetHardwareRevision
                                                     "4B4956 0104 0005 00 0000 F34B"   // GetSoftwareRevision
                                                     "4B4956 0105 0006 00 0000 2D37"   // GetBootloaderRevision
                                                     "4B4956 0106 0007 00 0000 9563"); // GetSystem
        const QByteArray sent = device.call([received](SimulatedDevice&) { return *received; });
        // Only the start is compared, as further requests may follow the identity.
        QCOMPARE(sent.left(first.size()).toHex(' '), first.toHex(' '));
    }

    // A reader whose timed inventory is over at once reports it in the same write as its OK.
    void aTimedInventoryThatEndsAtOnceEndsIdle()
    {
        Bench bench;
        bench.device().call([](SimulatedDevice& device) {
            // The parser is kept between calls and held by a shared pointer, so the hook stays
            // copyable.
            device.onBytes([&device, parser = std::make_shared<QkivFrameParser>()](const QByteArray& received) {
                const std::vector<QkivFrame> requests = parser->feed(received);
                if (requests.size() != 1 || requests[0].command != Command::StartInventory)
                    return false;
                const QByteArray ok = QkivFrame{Command::StartInventory, requests[0].sequence, Status::Ok, {}}.encode();
                // The OK must repeat the request's sequence number for the reader to match it. The
                // end event goes out in the same write, so it can be there before the caller has
                // dealt with the OK.
                device.sendBytes(ok + QByteArray::fromHex("4B4956 9003 0000 00 0001 00 1AB8"));
                return true;
            });
        });
        Reader* reader = bench.reader();
        QSignalSpy actions(reader, &Reader::changedAction);
        QCOMPARE(reader->startCyclicInventory(10), RES_OK);
        // Comparing the whole list also checks the order: an end handled before the start would
        // leave the reader scanning for good.
        QTRY_COMPARE(actions, (QList<QVariantList>{{ACTION_SCANNING}, {ACTION_IDLE}}));
        QCOMPARE(reader->currentAction(), ACTION_IDLE);
    }
};

VESMIRA_TEST(ReaderWireTest)
#include "ReaderWireTest.moc"
