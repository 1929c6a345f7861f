/*
 * Checks how the reader behaves once its device falls silent: calls then fail at once, without a
 * request, until something is heard again. The protocol handler keeps the quiet flag and the
 * reader consults it before it asks, so some tests watch the handler while they call the reader.
 * Faults put into the simulated device cause the silence, and its command log tells a call that
 * failed locally from one that was sent and missed. For that the log has to be cleared after the
 * provoked miss and before the calls under test.
 */
#include "Bench.h"
#include "IsolatedReaderManager.h"
#include "QkivKivVornReader.h"
#include "TestRunner.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include <future>
#include <utility>

using namespace QkivGlobal;
using namespace Sim;
using Kiv::Command;

namespace {

// What may end the silence. The first three are sent by the test itself, while the late reply is
// arranged beforehand as part of the fault.
enum class SignOfLife {
    Heartbeat,
    TagRead,
    Notification,
    LateReply
};

/// Watched, but so seldom that no beat comes during a test.
constexpr ushort SeldomBeatMs = 60'000;

} // namespace

// Needed to carry these types through QTest columns. The macro has to stand outside any namespace,
// hence after the anonymous one is closed.
Q_DECLARE_METATYPE(SignOfLife)
Q_DECLARE_METATYPE(Kiv::Command)

/// A reader that has missed a reply, or whose heartbeat stays missing, holds no caller for a whole
/// time-out until it sends again.
class SilentReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void failsAtOnceUntilTheReaderSendsAgain_data()
    {
        QTest::addColumn<SignOfLife>("sign");
        QTest::newRow("heartbeat") << SignOfLife::Heartbeat;
        QTest::newRow("tag read") << SignOfLife::TagRead;
        QTest::newRow("notification") << SignOfLife::Notification;
        QTest::newRow("the late reply") << SignOfLife::LateReply;
    }

    void failsAtOnceUntilTheReaderSendsAgain()
    {
        QFETCH(SignOfLife, sign);
        Bench bench;
        QkivKivReader* reader = bench.reader();
        // Nothing arrives by itself but what the row sends.
        QCOMPARE(reader->setHeartBeat(true, SeldomBeatMs), RES_OK);
        // The failing call gives up after one time-out, which leaves about two more for the checks
        // before the reply arrives.
        const uint lateMs = QkivProtocolHandler::DefaultTimeOutMs * 3; // long after the checks below
        // Just the first SetAttenuation is hit. The device would answer the later calls, so their
        // failure can only come from the reader's own side.
        const CommandFault miss = CommandFault::on(Command::SetAttenuation).once();
        bench.device().addFault(sign == SignOfLife::LateReply ? CommandFault(miss).answerLate(lateMs)
                                                              : CommandFault(miss).staySilent());
        QCOMPARE(reader->setAttenuation(3), RES_NO_RESPONSE);
        bench.device().clearLog();

        ushort attenuation = 0;
        QCOMPARE(reader->getCurrentAttenuation(attenuation), RES_NO_RESPONSE);
        QCOMPARE(reader->setAttenuation(4), RES_NO_RESPONSE);
        // get() blocks the test's thread, so this call has to come back without help from that
        // thread's event loop.
        auto fromAnotherThread = std::async(std::launch::async, [reader] { return reader->setAntennaPower(false); });
        QCOMPARE(fromAnotherThread.get(), RES_NO_RESPONSE);
        QCOMPARE(reader->currentState(), STATE_NOT_RESPONDING);
        // Empty since clearLog(): none of the three calls reached the device.
        QCOMPARE(bench.device().commands(), {});

        switch (sign) {
        case SignOfLife::Heartbeat:
            bench.device().sendInterrupt(Command::HeartbeatInterrupt);
            break;
        case SignOfLife::TagRead: {
            TagEvent read;
            read.tagId = QByteArray::fromHex("E20034120000");
            bench.device().sendRead(read);
            break;
        }
        case SignOfLife::Notification:
            // No inventory was started here; the frame counts as a sign of life whatever it
            // reports.
            bench.device().sendNotification(Kiv::Notification::InventoryEnd);
            break;
        case SignOfLife::LateReply:
            break;
        }
        // Each try fails at once, until the first after the sign goes out and waits for its reply.
        Result result = RES_NO_RESPONSE;
        // QTRY_VERIFY evaluates its condition once more after it has held. The stored result stops
        // that from sending a second GetAttenuation, which would break the comparison of the log
        // below.
        QTRY_VERIFY(result == RES_OK || (result = reader->getCurrentAttenuation(attenuation)) == RES_OK);
        QCOMPARE(bench.device().commands(), {Command::GetAttenuation});
        QCOMPARE(reader->setAttenuation(5), RES_OK);
        QCOMPARE(reader->currentState(), STATE_ONLINE);
    }

    // The counterpart of the test above: with the heartbeat off the state still becomes not
    // responding, yet the next request goes out and its reply brings the reader back online.
    void asksAReaderWithoutAHeartbeatAgainAfterAMissedReply()
    {
        // Such a reader sends nothing by itself, so only a request could find it back.
        Bench bench;
        QkivKivReader* reader = bench.reader();
        QCOMPARE(reader->setHeartBeat(false, QkivKivReader::DefaultHeartbeatMs), RES_OK);
        bench.device().addFault(CommandFault::on(Command::SetAttenuation).staySilent().once());
        QCOMPARE(reader->setAttenuation(3), RES_NO_RESPONSE);
        QCOMPARE(reader->currentState(), STATE_NOT_RESPONDING);
        bench.device().clearLog();

        ushort attenuation = 0;
        QCOMPARE(reader->getCurrentAttenuation(attenuation), RES_OK);
        QCOMPARE(bench.device().commands(), {Command::GetAttenuation});
        QCOMPARE(reader->currentState(), STATE_ONLINE);
    }

    void takesAGarbledReplyForASignOfLife()
    {
        Bench bench;
        QCOMPARE(bench.reader()->setHeartBeat(false, QkivKivReader::DefaultHeartbeatMs), RES_OK);
        // A corrupt answer fails the call just as silence does, but bytes did arrive, so the next
        // call must go out.
        bench.device().addFault(CommandFault::on(Command::SetAttenuation).answerCorrupt().once());
        QCOMPARE(bench.reader()->setAttenuation(3), RES_NO_RESPONSE);

        QCOMPARE(bench.reader()->setAttenuation(4), RES_OK);
        // The log was not cleared, so the count holds the failed request and the good one.
        QCOMPARE(bench.device().count(Command::SetAttenuation), 2);
    }

    void failsAtOnceWhileTheHeartbeatStaysMissing()
    {
        constexpr ushort BeatMs = 100;
        // At 100 ms a beat this makes 10 s, so the reader is still not responding, and not yet
        // lost, during the checks.
        constexpr int LongPatience = 100; // intervals until the reader is lost: long after the checks below
        SimulatedReader device(passiveReader());
        auto handler = std::make_unique<QkivProtocolHandlerKIV>(device.openPipe().release(), DEVICE_PIPE);
        // Moving the unique_ptr hands over the pointer, not the object, so this reference stays
        // valid as long as the reader lives.
        const QkivProtocolHandlerKIV& link = *handler;
        QkivKivVornReader reader(std::move(handler));
        QCOMPARE(reader.initDevice(), RES_OK);
        const int multiplier = std::exchange(QkivReaderInterface::_heartBeatMultiplier, LongPatience);
        // The multiplier is static and shared with other tests. A failing QCOMPARE returns from
        // the function at once, so only a guard is sure to put the old value back.
        const auto restore = qScopeGuard([multiplier] { QkivReaderInterface::_heartBeatMultiplier = multiplier; });
        QCOMPARE(reader.setHeartBeat(true, BeatMs), RES_OK);
        device.setSilent();
        device.clearLog();

        // Without a call that could have missed its reply.
        QTRY_VERIFY(link.hasGoneQuiet());
        QCOMPARE(reader.currentState(), STATE_NOT_RESPONDING);
        ushort attenuation = 0;
        QCOMPARE(reader.getCurrentAttenuation(attenuation), RES_NO_RESPONSE);
        auto fromAnotherThread = std::async(std::launch::async, [&reader] { return reader.setAntennaPower(false); });
        QCOMPARE(fromAnotherThread.get(), RES_NO_RESPONSE);
        QCOMPARE(device.commands(), {});

        // The beats start again by themselves. The log further down holds a single GetAttenuation,
        // so no request was needed to lift the silence.
        device.setSilent(false);
        QTRY_VERIFY(!link.hasGoneQuiet());
        QCOMPARE(reader.getCurrentAttenuation(attenuation), RES_OK);
        QCOMPARE(device.commands(), {Command::GetAttenuation});
        // Polled, because the reader's state may follow the handler's flag with a delay.
        QTRY_COMPARE(reader.currentState(), STATE_ONLINE);
    }

    // Works on the handler alone, without a reader above it. Going quiet depends on how long ago
    // anything arrived, and a tag read counts as well as a reply.
    void countsAReaderThatWasHeardAsThere()
    {
        constexpr qint64 LongMs = QkivProtocolHandler::DefaultTimeOutMs * 10;
        SimulatedReader device(passiveReader());
        QkivProtocolHandlerKIV link(device.openPipe().release(), DEVICE_PIPE);
        QSignalSpy reads(&link, &QkivProtocolHandlerKIV::tagEvent);
        TagEvent read;
        read.tagId = QByteArray::fromHex("E20034120000");
        device.sendRead(read);
        QTRY_COMPARE(reads.size(), 1);

        link.goQuietIfUnheardFor(LongMs);
        QVERIFY(!link.hasGoneQuiet());
        // The comma asks the handler anew on each poll; with a limit of 0 ms the earlier read soon
        // no longer counts.
        QTRY_VERIFY((link.goQuietIfUnheardFor(0), link.hasGoneQuiet()));
        // Failing at once is the reader's doing. A request made on the handler is sent even while
        // it is quiet, and its reply clears the flag.
        QCOMPARE(link.request(Command::GetAttenuation).result, RES_OK); // the handler itself still asks
        QVERIFY(!link.hasGoneQuiet());
    }

    // The reader is already failing calls for want of a reply when the link drops. From then on
    // the answer must be that the device is gone, not that it does not respond.
    void tellsALostLinkBeforeTheWindowHearsOfIt()
    {
        SimulatedReader device(passiveReader());
        auto handler = std::make_unique<QkivProtocolHandlerKIV>(device.openPipe().release(), DEVICE_PIPE);
        const QkivProtocolHandlerKIV& link = *handler;
        QkivKivVornReader reader(std::move(handler));
        QCOMPARE(reader.initDevice(), RES_OK);
        QCOMPARE(reader.setHeartBeat(true, SeldomBeatMs), RES_OK);
        device.addFault(CommandFault::on(Command::SetAttenuation).staySilent().once());
        QCOMPARE(reader.setAttenuation(3), RES_NO_RESPONSE);

        // The loss reaches the reader's state only through the event loop, which does not run here.
        device.dropLink();
        // Yields in a bounded loop rather than using QTRY_VERIFY, which would run the event loop
        // and let the loss reach the reader the usual way.
        QDeadlineTimer enough(QkivProtocolHandler::DefaultTimeOutMs * 10);
        while (!link.deviceRemoved() && !enough.hasExpired())
            QThread::yieldCurrentThread();
        QVERIFY(link.deviceRemoved());
        auto fromAnotherThread = std::async(std::launch::async, [&reader] { return reader.setAntennaPower(false); });
        QCOMPARE(fromAnotherThread.get(), RES_DEVICE_REMOVED);
        QCOMPARE(reader.currentState(), STATE_OFFLINE);
    }

    // The second column is how many requests of that kind go unanswered before the device replies.
    // The type is asked twice in a row without success, the state once.
    void asksEveryQuestionOfAnAttach_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("misses");
        QTest::newRow("the type, while the reader starts") << Command::GetReaderType << 2;
        QTest::newRow("the state") << Command::GetState << 1;
    }

    void asksEveryQuestionOfAnAttach()
    {
        QFETCH(Command, command);
        QFETCH(int, misses);
        IsolatedReaderManager host;
        SimulatedReader device(
            passiveReader().withName("dock").withFault(CommandFault::on(command).staySilent().times(misses)));
        QSignalSpy got(&host.manager, &QkivReaderManager::gotReader);

        QCOMPARE(host.manager.addTcpReader(device.address()), QkivReaderManager::ADD_OK);
        // Compared without waiting: gotReader has to be emitted before addTcpReader returns.
        QCOMPARE(got.size(), 1);
        const auto* reader = got[0][0].value<QkivReaderInterface*>();
        QCOMPARE(reader->readerName(), "dock");
        QCOMPARE(reader->currentState(), STATE_ONLINE);
        // The attach went through to its end despite the misses, and the device was given a
        // heartbeat interval.
        QVERIFY(device.heartbeatMs() > 0);
    }
};

VESMIRA_TEST(SilentReaderTest)
#include "SilentReaderTest.moc"
