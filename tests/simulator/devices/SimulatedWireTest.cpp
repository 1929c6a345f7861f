#include "SimulatorHost.h"
#include "TestRunner.h"

using namespace Sim;

namespace {

/// The bytes that a reader sends back for these, compared byte for byte: no codec of ours between.
QByteArray answerTo(SimulatedReader& reader, const QByteArray& request, int expectedSize)
{
    const std::unique_ptr<QIODevice> link = reader.openPipe();
    link->write(request);
    QByteArray received;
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
        row("request status 05", false, "4B4956 0107 0003 05 0000 F1C2", "4B4956 0107 0003 00 0001 00 B24A");
        row("sequence 0", false, "4B4956 0107 0000 00 0000 81EE", "4B4956 0107 0000 00 0001 00 5C98");
        row("read-only parameter", false, "4B4956 0203 0004 00 0004 0041014C D3FC", "4B4956 0203 0004 13 0000 8F0F");
        row("unknown parameter", false, "4B4956 0203 0005 00 0004 00040100 EB3A", "4B4956 0203 0005 12 0000 CE8B");
        row("unknown notification", false, "4B4956 0206 0006 00 0001 07 91EE", "4B4956 0206 0006 11 0000 4F06");
        row("unknown command", false, "4B4956 060A 0007 00 0000 87C4", "4B4956 060A 0007 10 0000 C4A7");
        row("passive RS485", false, "4B4956 0208 0008 00 0001 05 4C8C", "4B4956 0208 0008 00 0000 19AC");
        row("passive flow control", false, "4B4956 0208 0009 00 0001 06 D6BE", "4B4956 0208 0009 00 0000 6F18");
        row("no interface 7", false, "4B4956 0208 000A 00 0001 07 284D", "4B4956 0208 000A 11 0000 8097");
        row("active RS485", true, "4B4956 0208 000B 00 0001 05 A25E", "4B4956 0208 000B 11 0000 F623");
        row("active debug port", true, "4B4956 0208 000C 00 0001 04 D5AB", "4B4956 0208 000C 00 0000 D35D");
    }

    void answersWithTheDocumentedBytes()
    {
        QFETCH(bool, active);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        SimulatedReader reader(active ? activeReader() : passiveReader());
        QCOMPARE(answerTo(reader, request, reply.size()).toHex(' '), reply.toHex(' '));
    }

    void storesTheHostInterfaceItTook()
    {
        SimulatedReader reader;
        answerTo(reader, QByteArray::fromHex("4B4956 0208 0008 00 0001 05 4C8C"), 12);
        QCOMPARE(reader.storedSettings().hostInterface, 5);
    }
};

VESMIRA_TEST(SimulatedWireTest)
#include "SimulatedWireTest.moc"
