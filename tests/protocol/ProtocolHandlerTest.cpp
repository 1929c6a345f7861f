/*
 * Tests QkivProtocolHandlerKIV, the host side, against a ScriptedPeer at the other end of a pipe
 * or socket. The host's worker reads replies and interrupts; replies end a waiting request(),
 * while interrupts queue up until the test's thread runs its event loop and the signals fire. Many
 * tests rest on that split: as long as the test runs no event loop, nothing is delivered and the
 * queue can be filled at will. Since the stream keeps its order, an answered request also proves
 * that everything the peer sent earlier has been read.
 */
#include "QkivPipe.h"
#include "QkivProtocolHandlerKIV.h"
#include "QkivTrace.h"
#include "TestRunner.h"
#include "TraceRecorder.h"
#include "WaitWithoutEvents.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <future>
#include <numeric>
#include <thread>

using namespace QkivGlobal;
using Kiv::Command;
using Kiv::Status;

namespace {

// A time-out meant not to be reached, so that a slow machine does not fail a test. Tests of the
// time-out itself set a short one.
constexpr uint PatientMs = 60'000;

/// A reader that does with each request what the test tells it to, down to the single frame.
class ScriptedPeer : public QkivProtocolHandler
{
public:
    using Script = std::function<void(ScriptedPeer&, const QkivFrame& request)>;

    // The script runs outside the test's thread, which may be blocked in a request or a wait
    // meanwhile. What it captures by reference must therefore outlive the peer, which is why the
    // tests declare such variables before the link.
    ScriptedPeer(QIODevice* device, Script script)
        : QkivProtocolHandler(device, DEVICE_PIPE)
        , m_script(std::move(script))
    {
        setInitialized();
    }
    // Closes while the script and the parser still exist. The base destructor runs only after both
    // are gone, and data could still come in until then.
    ~ScriptedPeer() override { close(); }

    // Takes command and sequence from the given request, since the host matches replies by both. A
    // test can pass a changed request to forge a reply that does not fit.
    void reply(const QkivFrame& request, const QByteArray& payload = {}, Status status = Status::Ok)
    {
        send(QkivFrame{request.command, request.sequence, status, payload}.encode());
    }
    void interrupt(Command kind, const QByteArray& payload = {})
    {
        // Interrupts carry sequence 0 and status Ok, as they answer no request.
        send(QkivFrame{kind, 0, Status::Ok, payload}.encode());
    }
    void reportTag(const QByteArray& id)
    {
        TagEvent event;
        event.tagId = id;
        interrupt(Command::TagEventInterrupt, encodeTagEvent(event));
    }

protected:
    void computeData(const QByteArray& received) override
    {
        // The data received may hold a part of a frame or several frames; m_parser keeps the rest
        // for the next call, and the script runs once for each whole frame.
        for (const QkivFrame& request : m_parser.feed(received))
            m_script(*this, request);
    }
    QString describeReceived(const QByteArray&) const override { return {}; }

private:
    QkivFrameParser m_parser;
    Script m_script;
};

void echo(ScriptedPeer& peer, const QkivFrame& request)
{
    peer.reply(request, request.payload);
}

// A host and a peer joined by a pipe inside the process. The peer is declared last and so goes
// first, which the host sees as the loss of its device if it still exists.
struct Link
{
    explicit Link(const ScriptedPeer::Script& script = echo)
    {
        auto [hostEnd, peerEnd] = QkivPipe::createPair();
        // release() gives up the ownership of each end, which the handler takes over.
        host = std::make_unique<QkivProtocolHandlerKIV>(hostEnd.release(), DEVICE_PIPE);
        peer = std::make_unique<ScriptedPeer>(peerEnd.release(), script);
        host->setTimeOut(PatientMs);
    }

    /// Returns once the host's worker has read all that the peer sent before.
    void settle() const { host->request(Command::GetState); }

    std::unique_ptr<QkivProtocolHandlerKIV> host;
    std::unique_ptr<ScriptedPeer> peer;
};

/// Two ends of a TCP connection on this machine, connected; the caller owns them.
std::pair<QTcpSocket*, QTcpSocket*> tcpPair()
{
    QTcpServer server;
    auto* client = new QTcpSocket;
    // No port is given, so the system picks a free one and test runs side by side do not collide.
    if (!server.listen(QHostAddress::LocalHost))
        qFatal("Cannot listen");
    client->connectToHost(server.serverAddress(), server.serverPort());
    // Both ends must be waited for: connectToHost() only begins to connect, and no event loop runs
    // here to finish it.
    if (!server.waitForNewConnection(int(PatientMs)) || !client->waitForConnected(int(PatientMs)))
        qFatal("Cannot connect");
    QTcpSocket* accepted = server.nextPendingConnection();
    // The accepted socket is a child of the server and would be deleted with it on return.
    accepted->setParent(nullptr);
    return {client, accepted};
}

/// Two ends of a local-socket connection, connected; the caller owns them.
std::pair<QIODevice*, QIODevice*> localPair()
{
    QLocalServer server;
    // The process number keeps test runs at the same time apart. removeServer() clears away what a
    // crashed run with the same number may have left, which could make listen() fail.
    const QString name = QString("vesmira-test-%1").arg(QCoreApplication::applicationPid());
    QLocalServer::removeServer(name);
    if (!server.listen(name))
        qFatal("Cannot listen");
    auto* client = new QLocalSocket;
    client->connectToServer(name);
    if (!server.waitForNewConnection(int(PatientMs)) || !client->waitForConnected(int(PatientMs)))
        qFatal("Cannot connect");
    QLocalSocket* accepted = server.nextPendingConnection();
    // As with TCP, the socket must not go when the local server does.
    accepted->setParent(nullptr);
    return {client, accepted};
}

} // namespace

class ProtocolHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void translatesStatusBytes()
    {
        // The first payload byte tells the peer which status to answer with, so one script serves
        // the whole table.
        const Link link([](ScriptedPeer& peer, const QkivFrame& request) {
            peer.reply(request, {}, static_cast<Status>(request.payload.at(0)));
        });
        // Only A0 to A4 have tag results of their own, 5 to 9. Any other status than 00 gives 1,
        // also A5, right behind the range.
        const std::pair<int, int> cases[] = {{0x00, 0}, {0x13, 1}, {0x77, 1}, {0xA0, 5}, {0xA1, 6},
                                             {0xA2, 7}, {0xA3, 8}, {0xA4, 9}, {0xA5, 1}};
        for (const auto& [status, tagResult] : cases) {
            const QkivReply reply = link.host->request(Command::ReadTag, QByteArray(1, char(status)));
            QCOMPARE(reply.result, status == 0 ? RES_OK : RES_ERROR);
            QCOMPARE(int{reply.tagResult()}, tagResult);
        }
        // The payload is too long for a frame. Had it been sent, its first byte 00 would have made
        // the peer answer Ok, so the error shows that the request was refused before.
        QCOMPARE(link.host->request(Command::WriteTag, QByteArray(3000, '\0')).result, RES_ERROR);
    }

    void neverTakesALateOrForeignReply()
    {
        const Link link(
            [unanswered = std::optional<QkivFrame>()](ScriptedPeer& peer, const QkivFrame& request) mutable {
                // The first request is kept and left without an answer. The second one draws three
                // replies: one with the old sequence, one with the right sequence but another
                // command, and at last its own.
                if (!unanswered) {
                    unanswered = request;
                    return;
                }
                peer.reply(*unanswered, "late");
                peer.reply({Command::GetLocation, request.sequence, Status::Ok, {}}, "foreign");
                peer.reply(request, "own");
            });
        // Short, because the first request has to run into it; the long time-out is set again
        // before the reply that counts.
        link.host->setTimeOut(20);
        QCOMPARE(link.host->request(Command::GetName).result, RES_NO_RESPONSE);
        link.host->setTimeOut(PatientMs);
        QCOMPARE(link.host->request(Command::GetName).payload, "own");
    }

    void pendingRepliesExtendTheWaitUpToALimit()
    {
        // The script writes open before it sets asked, and the loop reads open only after it has
        // seen asked. The atomic flag thus also orders the access to the plain frame.
        QkivFrame open;
        std::atomic<bool> asked{false};
        const Link link([&](ScriptedPeer&, const QkivFrame& request) {
            open = request;
            asked = true;
        });
        const auto stayPending = [&](uint timeOutMs, qint64 forMs) {
            // Must be reset before the request goes out, or the loop would answer with the frame
            // of the run before.
            asked = false;
            link.host->setTimeOut(timeOutMs);
            auto reply = std::async(std::launch::async, [&] { return link.host->request(Command::SaveSettings); });
            const QDeadlineTimer busy(forMs);
            // Sends one more reply about every 2 ms until the request returns: Pending at first,
            // Ok once the given time is over.
            while (reply.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
                if (asked)
                    link.peer->reply(open, {}, busy.hasExpired() ? Status::Ok : Status::Pending);
            }
            return reply.get().result;
        };
        // Ok comes after 1500 ms, later than the time-out of 1000 ms, so only the pending replies
        // can have kept the request waiting.
        QCOMPARE(stayPending(1000, 1500), RES_OK);
        // Here the peer would stay pending for a minute. The request must give up by itself long
        // before, or it would end in Ok.
        QCOMPARE(stayPending(30, PatientMs), RES_NO_RESPONSE);
    }

    void bootloaderWaitsLongerAndNeedsAnAnswer()
    {
        const Link link([](ScriptedPeer& peer, const QkivFrame& request) {
            if (request.payload != "silent")
                echo(peer, request);
        });
        QByteArray reply;
        QCOMPARE(link.host->bootloader(reply, "frame"), RES_OK);
        // An empty answer counts as an error and leaves reply as the call before has filled it.
        QCOMPARE(link.host->bootloader(reply, {}), RES_ERROR);
        QCOMPARE(reply, "frame");

        link.host->setTimeOut(20);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(link.host->bootloader(reply, "silent"), RES_NO_RESPONSE);
        // The time-out is 20 ms, yet the call has to wait for about 100 ms. The limit of 99 allows
        // for rounding to whole milliseconds.
        QVERIFY(clock.elapsed() >= 99);
    }

    void servesManyThreadsAtOnce()
    {
        const Link link;
        constexpr int Callers = 4;
        std::vector<std::future<bool>> callers;
        callers.reserve(Callers);
        for (int caller = 0; caller < Callers; ++caller) {
            callers.push_back(std::async(std::launch::async, [&link, caller] {
                bool allOwn = true;
                for (int call = 0; call < 100; ++call) {
                    // Gives each call a payload of its own, for example 2007 for call 7 of caller
                    // 2, so a reply handed to the wrong thread is noticed.
                    const QByteArray payload = QByteArray::number(caller * 1000 + call);
                    // Collected and returned, because QVERIFY leaves the function it stands in
                    // without a value and belongs in the test's own function.
                    allOwn &= link.host->request(Command::Application, payload).payload == payload;
                }
                return allOwn;
            }));
        }
        for (auto& caller : callers)
            QVERIFY(caller.get());
    }

    void closingOrALossEndsAWaitAtOnce_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("closed") << false;
        QTest::newRow("lost") << true;
    }

    void closingOrALossEndsAWaitAtOnce()
    {
        QFETCH(bool, lost);
        std::promise<void> asked;
        // The promise can be fulfilled only once; this works because the requests after the close
        // do not reach the peer.
        const Link link([&](ScriptedPeer&, const QkivFrame&) { asked.set_value(); });
        auto reply = std::async(std::launch::async, [&] { return link.host->request(Command::GetName); });
        // Makes sure that the request has gone out and is waiting before the connection ends.
        asked.get_future().wait();
        lost ? link.peer->close() : link.host->close();

        // Half of the time-out is the limit, so a request that merely timed out cannot pass.
        QVERIFY(reply.wait_for(std::chrono::milliseconds(PatientMs / 2)) == std::future_status::ready);
        QCOMPARE(reply.get().result, RES_DEVICE_REMOVED);
        QCOMPARE(link.host->request(Command::GetName).result, RES_DEVICE_REMOVED);
        QCOMPARE(link.host->post(Command::Reboot), RES_DEVICE_REMOVED);
    }

    void turnsInterruptsIntoSignalsAndDropsMalformedOnes()
    {
        const Link link;
        QStringList seen;
        using Handler = QkivProtocolHandlerKIV;
        const Handler* host = link.host.get();
        // Each signal adds a text to one common list, so the order between different kinds is
        // checked as well.
        connect(host, &Handler::heartBeat, [&] { seen << "beat"; });
        connect(host, &Handler::tagEvent, [&](const TagEvent& event) { seen << "tag " + event.tagId; });
        connect(host, &Handler::stateChanged, [&](auto state) { seen << QString("state %1").arg(int(state)); });
        connect(host, &Handler::statusRegisterChanged, [&](quint64 bits) { seen << QString("status %1").arg(bits); });
        connect(host, &Handler::gpioChanged, [&](quint32 levels) { seen << QString("gpio %1").arg(levels); });
        connect(host, &Handler::notification, [&](int id, const QByteArray& v) { seen << QString::number(id) + v; });
        connect(host, &Handler::applicationInterrupt, [&](const QByteArray& data) { seen << "application " + data; });
        connect(host, &Handler::deviceLost, [&] { seen << "lost"; });

        // Good and malformed payloads are mixed: a record cut short, an unknown state, a status
        // register of one byte instead of eight, empty values and the unknown kind 90EE. None of
        // them may add a text or keep the next interrupt from being handled.
        const std::pair<int, const char*> interrupts[] = {{0x9001, ""},
                                                          {0x9002, "010141"},
                                                          {0x9002, "0109"},
                                                          {0x9003, "02"},
                                                          {0x9003, "09"},
                                                          {0x9004, "01"},
                                                          {0x9004, "0000000000000005"},
                                                          {0x9005, "00000006"},
                                                          {0x9005, ""},
                                                          {0x9006, "0442"},
                                                          {0x9006, ""},
                                                          {0x90EE, "00"},
                                                          {0x9007, "43"}};
        for (const auto& [kind, payload] : interrupts)
            link.peer->interrupt(Command(kind), QByteArray::fromHex(payload));
        // The loss must be told after all that arrived before it, so "lost" stands last. In the
        // expected list, "4B" is notification 4 with the value 0x42, the letter B.
        link.peer->close();

        QTRY_COMPARE(seen,
                     QStringList({"beat", "tag A", "state 2", "status 5", "gpio 6", "4B", "application C", "lost"}));
    }

    void aGroup90FrameWithAStatusIsAReplyNotAnInterrupt_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("interrupt"); // status 00, sequence 0
        QTest::addColumn<QByteArray>("stray");     // status 13, sequence 0, while nothing is asked
        QTest::addColumn<QByteArray>("reply");     // status 10 to request 1
        QTest::newRow("heartbeat") << 0x9001 << QByteArray::fromHex("4B4956 9001 0000 00 0000 28EC")
                                   << QByteArray::fromHex("4B4956 9001 0000 13 0000 32DF")
                                   << QByteArray::fromHex("4B4956 9001 0001 10 0000 1D3B");
        QTest::newRow("tag event") << 0x9002
                                   << QByteArray::fromHex("4B4956 9002 0000 00 000D 0104E2006806 020212 1F 050101 4463")
                                   << QByteArray::fromHex("4B4956 9002 0000 13 0000 FC3F")
                                   << QByteArray::fromHex("4B4956 9002 0001 10 0000 D3DB");
    }

    // Program and simulator share the codec, so the frames are literal bytes.
    void aGroup90FrameWithAStatusIsAReplyNotAnInterrupt()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, interrupt);
        QFETCH(QByteArray, stray);
        QFETCH(QByteArray, reply);
        const Link link([&](ScriptedPeer& peer, const QkivFrame& request) {
            if (int(request.command) == command)
                peer.send(reply);
            else
                echo(peer, request);
        });
        QSignalSpy beats(link.host.get(), &QkivProtocolHandlerKIV::heartBeat);
        QSignalSpy reads(link.host.get(), &QkivProtocolHandlerKIV::tagEvent);

        // Arrives while no request is open, so it must be dropped and not be taken for a heartbeat
        // or a read.
        link.peer->send(stray);
        // Has to be the link's first request, because the literal reply carries sequence 1.
        const QkivReply answer = link.host->request(Command(command));
        QCOMPARE(answer.result, RES_ERROR);
        QCOMPARE(answer.status, std::optional(Status::UnknownCommand));
        link.peer->send(interrupt);
        link.settle();
        // Delivers what settle() has made sure is read, without an event loop.
        link.host->deliverArrived();

        // The only signal must be that of the real interrupt; the stray frame or the reply would
        // raise the sum.
        QCOMPARE(beats.size() + reads.size(), 1);
        QCOMPARE(beats.size(), command == int(Command::HeartbeatInterrupt) ? 1 : 0);
        if (!reads.isEmpty())
            QCOMPARE(reads.at(0).at(0).value<TagEvent>().tagId, QByteArray::fromHex("E2006806"));
    }

    // The slot for read 1 runs an event loop in which reads 2 and 3 are delivered. Read 3 deletes
    // the handler while its own delivery, and that of read 1, are still on the stack. Neither may
    // touch the handler after its slot returns.
    void aTagSlotMaySendRunAnEventLoopAndDeleteTheHandler()
    {
        Link link;
        QByteArray seen;
        connect(link.host.get(), &QkivProtocolHandlerKIV::tagEvent, this, [&](const TagEvent& event) {
            seen += link.host->request(Command::Application, event.tagId).payload;
            if (event.tagId == "1")
                QTRY_COMPARE(seen, "123");
            else if (event.tagId == "3")
                link.host.reset();
        });
        for (const char* id : {"1", "2", "3", "4"})
            link.peer->reportTag(id);
        // All four reads wait in the queue before the first is delivered, so read 4 is there when
        // the handler goes and must be lost with it.
        link.settle();

        QTRY_VERIFY(!link.host);
        QCOMPARE(seen, "123");
    }

    // More reads than the receiving thread takes from the queue at once.
    void manyReadsArriveInOrderAlsoWhileASlotRunsAnEventLoop()
    {
        constexpr int Reads = 1'000;
        Link link;
        QVector<int> seen;
        connect(link.host.get(), &QkivProtocolHandlerKIV::tagEvent, this, [&](const TagEvent& event) {
            // The first slot does not return until all the others have run, so 999 reads are
            // delivered inside its event loop. When the outer delivery goes on, it must neither
            // repeat a read nor put an older one behind a newer.
            seen << event.tagId.toInt();
            if (seen.size() == 1)
                QTRY_COMPARE(seen.size(), Reads);
        });
        for (int i = 0; i < Reads; ++i)
            link.peer->reportTag(QByteArray::number(i));
        link.settle();

        QTRY_COMPARE(seen.size(), Reads);
        QVector<int> expected(Reads);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(seen, expected);
    }

    void nothingIsDeliveredAfterASlotClosedTheHandler()
    {
        constexpr int Reads = 600;
        Link link;
        int delivered = 0;
        // The second slot closes the handler when hundreds of reads have already been read and
        // wait. None of them may still be delivered.
        connect(link.host.get(), &QkivProtocolHandlerKIV::tagEvent, this, [&] {
            if (++delivered == 2)
                link.host->close();
        });
        for (int i = 0; i < Reads; ++i)
            link.peer->reportTag(QByteArray::number(i));
        link.settle();

        QTRY_VERIFY(delivered > 0);
        // Gives a delivery that is still posted the chance to run and be counted.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(delivered, 2);
    }

    void aStateReportFromBeforeAStartIsStale()
    {
        const Link link;
        int reports = 0;
        connect(link.host.get(), &QkivProtocolHandlerKIV::stateChanged, [&] { ++reports; });
        QSignalSpy beats(link.host.get(), &QkivProtocolHandlerKIV::heartBeat);

        // State 0 is idle. This report arrives before the reply to the start but still waits, as
        // no event loop has run; delivered now, it would show the new scan as ended.
        link.peer->interrupt(Command::StateInterrupt, QByteArray(1, '\0'));
        QVERIFY(link.host->request(Command::StartInventory).ok());
        link.peer->interrupt(Command::StateInterrupt, QByteArray(1, '\0'));
        // Marks the end: once the heartbeat is delivered, both reports before it have been
        // delivered or dropped, and the count is final.
        link.peer->interrupt(Command::HeartbeatInterrupt);

        QTRY_COMPARE(beats.size(), 1);
        QCOMPARE(reports, 1);
    }

    void countsHeartbeatsWhileItsThreadIsBusy()
    {
        const Link link;
        // Lets the last heartbeat grow older than 50 ms, so that a beat not counted can be told
        // from one that is.
        QTRY_VERIFY(link.host->msSinceHeartbeat() > 50);
        QElapsedTimer clock;
        clock.start();
        link.peer->interrupt(Command::HeartbeatInterrupt);
        link.settle();
        const qint64 age = link.host->msSinceHeartbeat();
        // No event loop has run since the beat, so its time must have been taken on reading. If
        // settle() took 3 ms, the age may be 4 at most, but would be over 53 without the beat. The
        // 1 allows for rounding.
        QVERIFY(age <= clock.elapsed() + 1);
    }

    void aFullQueueHoldsASocketBackAndCountsWhatASerialLineLoses_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("tcp") << int(DEVICE_TCP);
        QTest::newRow("local socket") << int(DEVICE_LOCAL_SOCKET);
        QTest::newRow("serial") << int(DEVICE_SERIAL);
    }

    void aFullQueueHoldsASocketBackAndCountsWhatASerialLineLoses()
    {
        QFETCH(int, type);
        constexpr int Reads = 400'000; // more than are kept waiting, and than the system buffers hold
        const TraceRecorder trace(0);
        // The type tells the handler how to treat the device, so the serial case can run over a
        // TCP connection.
        const auto [hostEnd, peerEnd] =
            type == DEVICE_LOCAL_SOCKET ? localPair() : std::pair<QIODevice*, QIODevice*>(tcpPair());
        QElapsedTimer sinceStart;
        // Started before the host exists, so that without a heartbeat the host's own count would
        // stay close to this clock.
        sinceStart.start();
        QkivProtocolHandlerKIV host(hostEnd, DeviceType(type));
        host.setTimeOut(PatientMs);
        ScriptedPeer peer(peerEnd, echo);
        int delivered = 0;
        connect(&host, &QkivProtocolHandlerKIV::tagEvent, this, [&] { ++delivered; });

        for (int i = 0; i < Reads; ++i)
            peer.reportTag(QByteArray::number(i));
        // No events run here, so nothing leaves the queue until it is full. A socket then stops
        // being read, which makes the peer wait; a serial line cannot be held back and loses
        // reads.
        QVERIFY(waitWithoutEvents([&] { return host.holdsBackReading() || host.droppedReads() > 0; }));
        if (type != DEVICE_SERIAL) {
            // The peer sends no heartbeats, but it is not the peer that has gone silent.
            QVERIFY(waitWithoutEvents([&] { return host.msSinceHeartbeat() < sinceStart.elapsed() / 2; }));
        }
        // The reply lies behind the reads not yet taken in, so a waiting request must make the
        // host read on, even when it was holding back.
        QCOMPARE(host.request(Command::GetState).result, RES_OK);
        // Every read is either delivered or counted as dropped, none both and none neither.
        QTRY_COMPARE_WITH_TIMEOUT(delivered + int(host.droppedReads()), Reads, int(PatientMs));
        peer.reportTag("after"); // ends the last run of drops, if there was one
        QTRY_COMPARE_WITH_TIMEOUT(delivered + int(host.droppedReads()), Reads + 1, int(PatientMs));

        if (type != DEVICE_SERIAL) {
            QCOMPARE(host.droppedReads(), 0u);
            // Matches both "Dropping" and "Dropped", the messages at the start and the end of a
            // run.
            QVERIFY(!trace.contains("Dropp"));
        } else {
            QVERIFY(host.droppedReads() > 0);
            // The reads may come in runs, each told when it is over.
            const QRegularExpression told("ERROR: Dropped (\\d+) interrupts, \\1 of them tag reads");
            quint64 toldDropped = 0;
            for (const QString& line : trace.lines())
                toldDropped += told.match(line).captured(1).toULongLong();
            QCOMPARE(toldDropped, host.droppedReads());
        }
    }

    // A lost change of state would show a scan that has ended as running, and a lost notification
    // or byte of an application would go missing without a count.
    void aFullSerialQueueLosesReadsButNothingElse()
    {
        constexpr int Reads = 400'000; // more than are kept waiting
        const auto [hostEnd, peerEnd] = tcpPair();
        QkivProtocolHandlerKIV host(hostEnd, DEVICE_SERIAL);
        host.setTimeOut(PatientMs);
        ScriptedPeer peer(peerEnd, echo);
        QStringList heard;
        int reads = 0;
        connect(&host, &QkivProtocolHandlerKIV::tagEvent, this, [&] { ++reads; });
        connect(&host, &QkivProtocolHandlerKIV::stateChanged, this,
                [&](Kiv::ReaderState state) { heard << "state " + QString::number(int(state)); });
        connect(&host, &QkivProtocolHandlerKIV::gpioChanged, this,
                [&](quint32 levels) { heard << "gpio " + QString::number(levels); });
        connect(&host, &QkivProtocolHandlerKIV::notification, this,
                [&](quint8 id, const QByteArray& value) { heard << "notification " + QString::number(id) + value; });
        connect(&host, &QkivProtocolHandlerKIV::applicationInterrupt, this,
                [&](const QByteArray& data) { heard << "application " + data; });

        for (int i = 0; i < Reads; ++i)
            peer.reportTag(QByteArray::number(i));
        // These four come when the queue is already full of reads, and must still get in and keep
        // their order.
        peer.interrupt(Command::GpioInterrupt, QByteArray::fromHex("00000005"));
        // The literal is in two pieces because the a of "antenna" is a hex digit and would become
        // part of the escape.
        peer.interrupt(Command::NotificationInterrupt, "\x04"
                                                       "antenna");
        peer.interrupt(Command::ApplicationInterrupt, "bytes");
        peer.interrupt(Command::StateInterrupt, QByteArray(1, char(Kiv::ReaderState::Idle)));
        QCOMPARE(host.request(Command::GetState).result, RES_OK); // all of it has arrived
        QVERIFY(host.droppedReads() > 0);

        QTRY_COMPARE_WITH_TIMEOUT(reads + int(host.droppedReads()), Reads, int(PatientMs));
        QTRY_COMPARE_WITH_TIMEOUT(
            heard, QStringList({"gpio 5", "notification 4antenna", "application bytes", "state 0"}), int(PatientMs));
    }

    void aReaderThatStaysTooFastIsToldOncePerRunOfDrops()
    {
        constexpr int Burst = 400'000; // more than are kept waiting
        constexpr int ReadsWhileFull = 100;
        const TraceRecorder trace(0);
        const auto [hostEnd, peerEnd] = tcpPair();
        QkivProtocolHandlerKIV host(hostEnd, DEVICE_SERIAL);
        host.setTimeOut(PatientMs);
        ScriptedPeer peer(peerEnd, echo);
        int sent = 0;
        // Numbers the reads and counts them, for the comparison with what was delivered and
        // dropped.
        const auto report = [&peer, &sent] { peer.reportTag(QByteArray::number(sent++)); };
        for (int i = 0; i < Burst; ++i)
            report();
        QCOMPARE(host.request(Command::GetState).result, RES_OK); // all of the burst has arrived
        QVERIFY(host.droppedReads() > 0);

        // Each read delivered makes room for one more, and the reader sends two.
        int delivered = 0;
        connect(&host, &QkivProtocolHandlerKIV::tagEvent, this, [&] {
            // Ends the extra reads after 100 deliveries; without this the queue would never run
            // empty.
            if (++delivered > ReadsWhileFull)
                return;
            report();
            report();
            // Waits until both reads have arrived, so that they meet a queue with one free place:
            // one gets in and the other is dropped, and the run of drops goes on.
            host.request(Command::GetState);
        });
        // Both sides are read anew on each try, as the slot raises sent meanwhile. They are equal
        // only when nothing waits any more.
        QTRY_COMPARE_WITH_TIMEOUT(delivered + int(host.droppedReads()), sent, int(PatientMs));
        report(); // ends the run of drops
        QTRY_COMPARE_WITH_TIMEOUT(delivered + int(host.droppedReads()), sent, int(PatientMs));

        const QStringList errors = trace.lines().filter("ERROR: ");
        // One message for the start of the run and one for its end, with nothing for the drops in
        // between.
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors.at(0).endsWith("ERROR: Dropping interrupts: 250000 are waiting to be handled"));
        QVERIFY(errors.at(1).endsWith(QString("ERROR: Dropped %1 interrupts, %1 of them tag reads, while too many "
                                              "were waiting")
                                          .arg(host.droppedReads())));
    }

    void aRunOfDropsIsToldWithTracingOffAlsoWhenTheDeviceGoes_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("closed") << false;
        QTest::newRow("lost") << true;
    }

    // The user need not have switched tracing on for the error trace to hold the loss, and the
    // count, which else comes with the next interrupt that finds room, comes also when there is
    // none.
    void aRunOfDropsIsToldWithTracingOffAlsoWhenTheDeviceGoes()
    {
        QFETCH(bool, lost);
        constexpr int Reads = 400'000; // more than are kept waiting
        QVERIFY(!QkivTrace::isOn());
        // Catches errors without turning tracing on, which would defeat the test.
        const ErrorRecorder errors;
        const auto [hostEnd, peerEnd] = tcpPair();
        auto host = std::make_unique<QkivProtocolHandlerKIV>(hostEnd, DEVICE_SERIAL);
        host->setTimeOut(PatientMs);
        auto peer = std::make_unique<ScriptedPeer>(peerEnd, echo);
        for (int i = 0; i < Reads; ++i)
            peer->reportTag(QByteArray::number(i));
        QCOMPARE(host->request(Command::GetState).result, RES_OK); // all of it has arrived
        // Kept, because the host may be gone when the second message is compared.
        const quint64 dropped = host->droppedReads();
        QVERIFY(dropped > 0);
        // So far only the start of the run has been told. The count is still owed, since no
        // interrupt has found room since.
        QCOMPARE(errors.lines().size(), 1);
        QVERIFY(errors.lines().at(0).endsWith("ERROR: Dropping interrupts: 250000 are waiting to be handled"));

        if (lost) {
            // The spy must exist before the peer goes, or the signal could be missed.
            QSignalSpy gone(host.get(), &QkivProtocolHandlerKIV::deviceLost);
            peer.reset();
            QVERIFY(gone.wait(int(PatientMs)));
        } else {
            host.reset();
        }
        // In the worker, which may end after the loss has been announced.
        QTRY_COMPARE_WITH_TIMEOUT(errors.lines().size(), 2, int(PatientMs));
        QVERIFY(errors.lines().at(1).endsWith(
            QString("ERROR: Dropped %1 interrupts, %1 of them tag reads, while too many were waiting").arg(dropped)));
    }

    void aSocketIsReadOnForAReplyUntilFourTimesAsManyWait()
    {
        // One more than the 1000000 that may wait while a request is open, four times the usual
        // 250000, so exactly one read is dropped.
        static constexpr int Reads = 1'000'001;
        static constexpr int ReadsPerChunk = 10'000;
        const TraceRecorder trace(0);
        const auto [hostEnd, peerEnd] = tcpPair();
        QkivProtocolHandlerKIV host(hostEnd, DEVICE_TCP);
        host.setTimeOut(PatientMs);
        // The reply comes behind all of the reads, which the host must read to reach it.
        ScriptedPeer peer(peerEnd, [](ScriptedPeer& peer, const QkivFrame& request) {
            TagEvent event;
            event.tagId = "A";
            const QByteArray read =
                QkivFrame{Command::TagEventInterrupt, 0, Status::Ok, encodeTagEvent(event)}.encode();
            // Sends 100 chunks of 10000 and a last one with the single read left over.
            for (int sent = 0; sent < Reads; sent += ReadsPerChunk)
                peer.send(read.repeated(std::min(ReadsPerChunk, Reads - sent)));
            echo(peer, request);
        });
        int delivered = 0;
        connect(&host, &QkivProtocolHandlerKIV::tagEvent, this, [&] { ++delivered; });

        QCOMPARE(host.request(Command::GetState).result, RES_OK);
        // Even on a socket the read is lost: if the host stopped reading here, it would never
        // reach the reply behind the reads.
        QCOMPARE(host.droppedReads(), 1u);
        QVERIFY(trace.contains("ERROR: Dropping interrupts: 1000000 are waiting to be handled"));
        QTRY_COMPARE_WITH_TIMEOUT(delivered, Reads - 1, int(PatientMs));
    }

    void tracesFramesButNoPasswords()
    {
        const TraceRecorder trace;
        const Link link;
        const QByteArray password = QByteArray::fromHex("c0ffee42");
        // The peer echoes each payload, so the password travels in both directions and must be
        // missing from the traces of requests and replies alike.
        for (const Command command : {Command::ReadTag, Command::WriteTag, Command::LockTag, Command::KillTag,
                                      Command::ReadByHandle, Command::CustomTagCommand, Command::Application})
            link.host->request(command, password);
        link.host->request(Command::SetParameter, QByteArray::fromHex("0006 09 0100000004") + password);
        // The password is the data of a memory record: 07 counts the bank, two address bytes and
        // its four bytes.
        link.peer->interrupt(Command::TagEventInterrupt, QByteArray::fromHex("0101AA 0307000000") + password);
        // An ordinary request, to show that tracing was on and that payloads without a password
        // are written out. It is the ninth: seven from the loop, one parameter and this one.
        link.host->request(Command::SetAttenuation, QByteArray::fromHex("0013"));

        QVERIFY(trace.contains("Request 0502 #9 status 00: 0013"));
        QVERIFY(!trace.contains(password.toHex()));
    }
};

VESMIRA_TEST(ProtocolHandlerTest)
#include "ProtocolHandlerTest.moc"
