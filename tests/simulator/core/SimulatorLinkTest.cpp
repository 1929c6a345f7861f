/*
 * Checks what a host sees when it connects to a simulated reader, reconnects, stalls or finds the
 * link gone. Tests speak either through a SimulatorHost, which turns a command into an answer such
 * as "OK 01", or with raw bytes through the pipe that openPipe() returns. Those that take
 * readerOnLink() run twice, over TCP and over a serial port, and need a matching _data function
 * that calls addLinks().
 */
#include "SimulatorHost.h"
#include "TestRunner.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryFile>

using namespace Sim;

class SimulatorLinkTest : public QObject
{
    Q_OBJECT

    static ReaderSpec readerOnLink()
    {
        QFETCH(bool, serial);
        return serial ? passiveReader().overSerialPort() : passiveReader();
    }

    static void addLinks()
    {
        QTest::addColumn<bool>("serial");
        QTest::newRow("tcp") << false;
        QTest::newRow("serial") << true;
    }

private slots:
    void answersWithTheDocumentedBytes()
    {
        SimulatedReader reader;
        const auto pipe = reader.openPipe();
        // The bytes FF 4B come before the frame proper, and the second of them equals the frame's
        // own first byte, so the parser has to find the start again at 4B 49 56.
        pipe->write(hexBytes("FF 4B 4B 49 56 01 01 00 01 00 00 00 7A BB"));
        QByteArray received;
        // The macro evaluates its first argument again on each try, so += gathers an answer that
        // arrives in pieces.
        QTRY_COMPARE(received += pipe->readAll(), hexBytes("4B 49 56 01 01 00 01 00 00 04 81 00 00 01 16 7B"));
    }

    void keepsItsStateWhenTheHostReopens_data() { addLinks(); }
    void keepsItsStateWhenTheHostReopens()
    {
        SimulatedReader reader(readerOnLink().withTag(plainTag()));
        QCOMPARE(SimulatorHost(reader.address()).ask(Command::SetAttenuation, "000D"), "OK");
        for (int i = 0; i < 3; ++i) {
            SimulatorHost host(reader.address());
            QCOMPARE(host.ask(Command::GetAttenuation), "OK 00-13-00-0D");
            QCOMPARE(host.scan(2).size(), 2);
        }
    }

    void dropsTheLinkOnRebootAndIsBackAtTheSameAddress_data() { addLinks(); }
    void dropsTheLinkOnRebootAndIsBackAtTheSameAddress()
    {
        SimulatedReader reader(readerOnLink().withRestartTime(5));
        for (int reboots = 1; reboots <= 10; ++reboots) {
            SimulatorHost host(reader.address());
            QCOMPARE(host.ask(Command::GetSerialNumber), "OK 00-00-10-01");
            host.handler().post(Command::Reboot);
            QTRY_VERIFY(host.handler().deviceRemoved());
            QCOMPARE(reader.restartCount(), reboots);
        }
    }

    void isLostWhenDestroyed_data() { addLinks(); }
    void isLostWhenDestroyed()
    {
        auto reader = std::make_unique<SimulatedReader>(readerOnLink());
        SimulatorHost host(reader->address());
        QCOMPARE(host.ask(Command::GetSystem), "OK 01");
        reader.reset();
        QTRY_VERIFY(host.handler().deviceRemoved());
    }

    void servesASecondHostWithoutDisturbingTheFirst()
    {
        SimulatedReader reader;
        SimulatorHost first(reader.address());
        QCOMPARE(first.ask(Command::SetHeartbeat, "01 000A"), "OK");
        // The second host is a temporary that is gone at the end of this statement, which is why
        // the count falls back to one below.
        QCOMPARE(SimulatorHost(reader.address()).ask(Command::GetSystem), "OK 01");
        QTRY_COMPARE(reader.hostCount(), 1);
        const int before = first.heartbeats;
        QTRY_VERIFY(first.heartbeats > before + 2);
    }

    void waitsForAHostThatDoesNotRead()
    {
        SimulatedReader reader(passiveReader().withTag(plainTag()).withReadRate(0));
        const auto pipe = reader.openPipe();
        pipe->write(QkivFrame{Command::StartInventory, 1, Status::Ok, {}}.encode());
        const auto isWaiting = [&] {
            return reader.call([](SimulatedDevice& device) { return !device.canSendInterrupt(); });
        };
        // Without an event loop, in which the pipe would take the bytes over.
        for (const QDeadlineTimer deadline(SimulatorHost::PatienceMs); !isWaiting() && !deadline.hasExpired();)
            QThread::msleep(1);
        const qint64 sent = reader.readsSent();
        QVERIFY(sent < 10'000);

        // One frame answers StartInventory and the rest are reads, hence 1 + sent. Draining the
        // pipe makes room, so the reader goes on afterwards.
        QCOMPARE(qint64(QkivFrameParser().feed(pipe->read(pipe->bytesAvailable())).size()), 1 + sent);
        QTRY_VERIFY(reader.readsSent() > sent);
    }

    void refusesAnAddressThatIsTaken()
    {
        const SimulatedReader first;
        const quint16 port = first.address().section(':', 1).toUShort();
        QVERIFY_EXCEPTION_THROWN(SimulatedReader(passiveReader().overTcp(port)), SimulatorError);

        QTemporaryFile file;
        // fileName() has a real name only once the file has been opened.
        QVERIFY(file.open());
        QVERIFY_EXCEPTION_THROWN(SimulatedReader(passiveReader().overSerialPort(file.fileName())), SimulatorError);
        // The failed attempt must have left the file neither deleted nor replaced by a link to a
        // device.
        QVERIFY(QFileInfo(file.fileName()).isFile());
    }
};

VESMIRA_TEST(SimulatorLinkTest)
#include "SimulatorLinkTest.moc"
