/*
 * Writes literal request frames to a simulated reader's pipe and compares the raw bytes that come
 * back. A frame is the start mark 4B4956, two bytes of command, two of sequence number, one of
 * status, two of payload length, the payload and a two-byte CRC. The table covers single replies,
 * including which status a faulty request earns. The other two tests cover a slow command, whose
 * result follows a run of pending replies, and a setting that is stored without a save command.
 */
#include "RfDetectorFeature.h"
#include "SimulatorHost.h"
#include "TestRunner.h"

using namespace Sim;

namespace {

constexpr int SlowReadingMs = 300; // several pending replies long

/// The bytes that a reader sends back for these, compared byte for byte: no codec of ours between.
QByteArray answerTo(SimulatedReader& reader, const QByteArray& request, int expectedSize)
{
    const std::unique_ptr<QIODevice> link = reader.openPipe();
    link->write(request);
    QByteArray received;
    // A timeout is not reported here: the caller gets what has arrived, and its comparison then
    // shows the short answer.
    std::ignore = QTest::qWaitFor(
        [&] {
            received += link->readAll();
            return received.size() >= expectedSize;
        },
        SimulatorHost::PatienceMs);
    return received;
}

} // namespace

/// Requests and replies as literal bytes, as a reader built from the protocol document sends them.
class SimulatedWireTest : public QObject
{
    Q_OBJECT

private slots:
    // In the first row the reply repeats command 0101 and sequence 0001, then has status 00,
    // length 0004 and the payload 81000001. A refusal has its status and length 0000.
    void answersWithTheDocumentedBytes_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        const auto row = [](const char* name, bool active, const char* request, const char* reply) {
            QTest::newRow(name) << active << QByteArray::fromHex(request) << QByteArray::fromHex(reply);
        };
        row("reader type", false, "4B4956 0101 0001 00 0000 7ABB", "4B4956 0101 0001 00 0004 81000001 167B");
        // The CRC ends in the start mark's first two bytes, so a stuffing byte follows it.
        row("stuffed at the end", false, "4B4956 0107 61B5 00 0000 7FF7", "4B4956 0107 61B5 00 0001 00 4B49 00");
        // The status byte of a request has no effect; the reply has its own.
        row("request status 05", false, "4B4956 0107 0003 05 0000 F1C2", "4B4956 0107 0003 00 0001 00 B24A");
        row("sequence 0", false, "4B4956 0107 0000 00 0000 81EE", "4B4956 0107 0000 00 0001 00 5C98");
        row("read-only parameter", false, "4B4956 0203 0004 00 0004 0041014C D3FC", "4B4956 0203 0004 13 0000 8F0F");
        row("unknown parameter", false, "4B4956 0203 0005 00 0004 00040100 EB3A", "4B4956 0203 0005 12 0000 CE8B");
        row("unknown notification", false, "4B4956 0206 0006 00 0001 07 91EE", "4B4956 0206 0006 11 0000 4F06");
        row("unknown command", false, "4B4956 060A 0007 00 0000 87C4", "4B4956 060A 0007 10 0000 C4A7");
        row("passive RS485", false, "4B4956 0208 0008 00 0001 05 4C8C", "4B4956 0208 0008 00 0000 19AC");
        row("passive flow control", false, "4B4956 0208 0009 00 0001 06 D6BE", "4B4956 0208 0009 00 0000 6F18");
        row("no interface 7", false, "4B4956 0208 000A 00 0001 07 284D", "4B4956 0208 000A 11 0000 8097");
        // The same interface number can be right for one family and refused by the other: 05 is
        // taken by a passive reader.
        row("active RS485", true, "4B4956 0208 000B 00 0001 05 A25E", "4B4956 0208 000B 11 0000 F623");
        row("active debug port", true, "4B4956 0208 000C 00 0001 04 D5AB", "4B4956 0208 000C 00 0000 D35D");
        // A selection mask of no bits has no mask bytes.
        row("mask of no bits", false, "4B4956 0202 000D 00 0002 002A F4B8",
            "4B4956 0202 000D 00 0009 002A 06 01 00000020 00 0157");
        // The parameter value is six bytes: bank, four bytes of address and a bit count of 00,
        // with nothing after it.
        row("writing a mask of no bits", false, "4B4956 0203 000E 00 0009 002A 06 01 00000000 00 66E8",
            "4B4956 0203 000E 00 0000 FD97");
        row("link frequency 640 kHz", false, "4B4956 0203 000F 00 0004 0020 01 06 4086",
            "4B4956 0203 000F 00 0000 8B23");
        // The parameter is known and just the value is out of range, so this is 11 and not 12; the
        // next three rows are alike.
        row("link frequency 7", false, "4B4956 0203 0010 00 0004 0020 01 07 B4D1", "4B4956 0203 0010 11 0000 3039");
        row("coding 4", false, "4B4956 0203 0011 00 0004 0021 01 04 F451", "4B4956 0203 0011 11 0000 468D");
        row("Q method 2", false, "4B4956 0203 0012 00 0004 0027 01 02 EE42", "4B4956 0203 0012 11 0000 DD51");
        row("session 4", false, "4B4956 0203 0013 00 0004 0028 01 04 E566", "4B4956 0203 0013 11 0000 ABE5");
        // Bank 00 holds the passwords, and a selection on it is refused.
        row("mask on the passwords", false, "4B4956 0203 0014 00 000A 002A 07 00 00000000 08 FF 2F2F",
            "4B4956 0203 0014 11 0000 FAC8");
        // The size is wrong as well, but being read-only decides first.
        row("read-only, wrong size", false, "4B4956 0203 0015 00 0005 0041 02 4C4C 2A7B",
            "4B4956 0203 0015 13 0000 E21C");
        // The reply is in the interrupt group as well; its status tells it from an interrupt.
        row("request in the interrupt group", false, "4B4956 9001 0016 00 0000 14D2", "4B4956 9001 0016 10 0000 57B1");
        row("custom command kind 6", false, "4B4956 0608 0017 00 0008 06 02ABCD 00000000 B547",
            "4B4956 0608 0017 11 0000 6370");
        row("legacy dump written", false, "4B4956 0203 0018 00 0004 0040 01 00 4187", "4B4956 0203 0018 12 0000 ECAA");
    }

    void answersWithTheDocumentedBytes()
    {
        QFETCH(bool, active);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        SimulatedReader reader(active ? activeReader() : passiveReader());
        // Hexadecimal text with spaces makes a failed comparison readable.
        QCOMPARE(answerTo(reader, request, reply.size()).toHex(' '), reply.toHex(' '));
    }

    // Analyze function 1 at 866.1 MHz for 10 ms, on a reader that takes 300 ms for it.
    void bridgesASlowReadingWithPendingReplies()
    {
        // The detector is made slow and given a fixed result, so the final frame is known byte for
        // byte.
        SimulatedReader reader(passiveReader().with<RfDetectorFeature>([](RfDetectorFeature& detector) {
            detector.measureMs = SlowReadingMs;
            detector.fixedReflection = QByteArray::fromHex("0102C8");
        }));
        // A pending reply has the command and sequence number of the request, status 01 and no
        // payload.
        const QByteArray pending = QByteArray::fromHex("4B4956 050E 0001 01 0000 494E");
        const QByteArray reading = QByteArray::fromHex("4B4956 050E 0001 00 0003 0102C8 7A95");
        const std::unique_ptr<QIODevice> link = reader.openPipe();
        link->write(QByteArray::fromHex("4B4956 050E 0001 00 0006 01 0D35A4 000A 8254"));
        QByteArray received;
        QVERIFY(QTest::qWaitFor(
            [&] {
                received += link->readAll();
                // Pending replies arrive first in unknown number, so the wait ends on the reading
                // and not on a size.
                return received.endsWith(reading);
            },
            SimulatorHost::PatienceMs));

        const QByteArray before = received.chopped(reading.size());
        // Without this check, a reading that came at once would pass below, as nothing equals zero
        // repetitions.
        QVERIFY2(before.size() >= 2 * pending.size(), before.toHex(' '));
        // Each pending frame is 12 bytes. With 30 bytes before the reading, 30 / 12 gives two
        // repetitions, or 24 bytes, and the comparison fails; so a partial or foreign frame is
        // noticed.
        QCOMPARE(before.toHex(' '), pending.repeated(before.size() / pending.size()).toHex(' '));
    }

    void storesTheHostInterfaceItTook()
    {
        SimulatedReader reader;
        // 12 bytes are a whole reply without payload; waiting for it makes sure that the command
        // has been carried out.
        answerTo(reader, QByteArray::fromHex("4B4956 0208 0008 00 0001 05 4C8C"), 12);
        QCOMPARE(reader.storedSettings().hostInterface, 5);
    }
};

VESMIRA_TEST(SimulatedWireTest)
#include "SimulatedWireTest.moc"
