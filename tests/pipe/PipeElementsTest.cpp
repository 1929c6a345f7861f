/*
 * Runs element classes in a pipe on a simulated reader and checks which events leave the chain and
 * what an element does besides, over TCP, in files, on tag memory and on outputs. A test adds
 * elements, starts the pipe with drive, feeds events and compares shown and states. Several tests
 * start the pipe again to apply a changed property or to begin a new round. drive and feed wait
 * for the chain, while sockets and timers need the QTRY macros, which keep the event loop running.
 */
#include "ANTENNA_Information.h"
#include "EventStream.h"
#include "FREQUENCY_Information.h"
#include "MEMORY_Information.h"
#include "PipeBench.h"
#include "QkivTrace.h"
#include "RSSI_Information.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "TraceRecorder.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace Sim;

namespace {

// Long enough that a timer set to it does not fire while a test runs.
constexpr int HourMs = 3'600'000;

class Client : public QTcpSocket
{
public:
    explicit Client(quint16 port)
    {
        connectToHost(QHostAddress::LocalHost, port);
        waitForConnected();
        // Small writes go out at once instead of being gathered, so that the two parts of a word
        // can arrive apart.
        setSocketOption(LowDelayOption, 1);
    }
    void send(const QByteArray& bytes)
    {
        write(bytes);
        flush();
    }
    // Also true when the connection was refused. A close by the peer shows up only after the event
    // loop has run, so it is awaited with a QTRY macro.
    bool isClosed() const { return state() == UnconnectedState; }
};

} // namespace

class PipeElementsTest : public QObject
{
    Q_OBJECT

private slots:
    void theReadCountFilterPassesWhatItCounted()
    {
        PipeBench bench;
        PipeElement* filter = bench.add("MinimumReadCountFilter", {{"minimumReadCount", 3}, {"timeout", HourMs}});
        bench.drive(&Pipe::startPipe);
        // The third read of A reaches the minimum and passes with the count of 3; the fourth
        // passes on its own with 1. B stays at 2 and is held back.
        for (const char* id : {"A", "B", "A", "A", "A", "B"})
            bench.feed(id);
        // One event that already counts five reads passes at once.
        bench.feed("C", 5);
        QCOMPARE(bench.shownText(), "A*3 A*1 C*5");

        const TraceRecorder trace;
        filter->setProperty("timeout", 200);
        bench.drive(&Pipe::startPipe);
        bench.feed("D", 2);
        // Counted after the feed, so that the next reset line is sure to come after D's first two
        // reads.
        const int resets = trace.lines().filter("Resetting result tables").size();
        QTRY_VERIFY(trace.lines().filter("Resetting result tables").size() > resets);
        // Without the reset the count would be 2 + 2, above the minimum of 3, and D would be shown
        // as a fourth event.
        bench.feed("D", 2);
        QCOMPARE(bench.shown.size(), 3);
    }

    void theUniqueFilterPassesATagUntilItIsAcknowledged()
    {
        PipeBench bench;
        PipeElement* unique = bench.add("UniqueTagIdFilter");
        bench.add("MinimumReadCountFilter", {{"minimumReadCount", 2}, {"timeout", HourMs}});
        // Shows what leaves the unique filter, at index 1, and not what the count filter behind it
        // lets through.
        bench.pipe.setDisplayIndex(1);
        // The acknowledgement may come from the filter itself, at 1, or from an element after it,
        // here 2 at most.
        const auto range = unique->propertyEditParams("ackElementIndex").value<QkivPropertyEditRange>();
        QCOMPARE(std::pair(range.min, range.max), std::pair(1, 2));

        const auto passesOfFourReads = [&] {
            bench.shown.clear();
            // The start makes the filters forget earlier reads, so that the rounds do not affect
            // each other.
            bench.drive(&Pipe::startPipe);
            for (int read = 0; read < 4; ++read)
                bench.feed("A");
            return bench.shown.size();
        };
        // By default the first pass is its own acknowledgement, so reads two to four are held
        // back.
        QCOMPARE(passesOfFourReads(), 1);
        unique->setProperty("ackElementIndex", 2);
        // The count filter needs two reads: the first ends there, the second passes it and so
        // acknowledges the tag, and the last two are held back.
        QCOMPARE(passesOfFourReads(), 2);
        bench.pipe.removePipeElement(2);
        // Nothing is left at index 2 to acknowledge the tag, so all four reads pass.
        QCOMPARE(passesOfFourReads(), 4);
    }

    void theDelayHoldsOnlyTheStartAndAStopCancelsIt()
    {
        PipeBench bench;
        PipeElement* delay = bench.add("TriggerDelayFilter", {{"startDelay", HourMs}});
        bench.drive(&Pipe::startPipe);
        bench.feed("A");
        bench.drive(&Pipe::stopPipe);
        // The event passes although the start is still being delayed.
        QCOMPARE(bench.shownText(), "A*1");
        QCOMPARE(bench.states, QStringList("stopped"));
        // A timer left running would send the start on after the stop.
        QVERIFY(!delay->findChild<QTimer*>()->isActive());

        delay->setProperty("startDelay", 10);
        bench.drive(&Pipe::startPipe);
        QTRY_COMPARE(bench.states, QStringList({"stopped", "started"}));
    }

    void theSocketTriggerFollowsItsWords()
    {
        const TraceRecorder trace;
        const quint16 port = freePort();
        PipeBench bench;
        PipeElement* trigger = bench.add("SocketStreamTrigger", {{"socketPort", port}});
        bench.drive(&Pipe::startPipe);
        bench.feed("before");

        Client client(port);
        client.send("xSSta");
        // Waiting for this line makes sure that the trigger reads the first piece alone, so the
        // word spans two reads. The extra S is a false beginning: in "xSStart" the word starts at
        // the third character.
        QTRY_VERIFY(trace.contains(" Read: xSSta"));
        const Client second(port);
        // One client at a time: a second is turned away while the first is connected.
        QTRY_VERIFY(second.isClosed());
        client.send("rt");
        QTRY_COMPARE(bench.states, QStringList("started"));
        bench.feed("between");

        // A stop word during a pause must not take the chain apart.
        bench.drive(&Pipe::pausePipe);
        client.send("Stop");
        QTRY_VERIFY(bench.states.contains("stopped"));
        bench.drive(&Pipe::continuePipe);
        // The pause and the stop word are separate: after the continue the device scans again, but
        // the trigger still holds events back, so "after" is not shown.
        QVERIFY(bench.device().isScanning());
        bench.feed("after");
        QCOMPARE(bench.shownText(), "between*1");

        trigger->setProperty("stopCondition", "");
        bench.drive(&Pipe::startPipe);
        QTRY_VERIFY(client.isClosed());
        bench.states.clear();
        Client third(port);
        // The length is given because the literal begins with a zero byte, where a plain C string
        // would end: 1 + 5 + 1 + 5 = 12. Each word counts, even with no stop between them.
        third.send(QByteArray("\0Start\0Start", 12));
        QTRY_COMPARE(bench.states, QStringList({"started", "started"}));
    }

    void theStreamWriterFramesItsEventsAndKeepsItsConnection()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        PipeBench bench;
        // The address is padded with zeros and still has to reach the local host.
        bench.add("EventTcpStreamWriteActor", {{"serverIP", "127.000.000.001"}, {"serverPort", server.serverPort()}});
        bench.drive(&Pipe::startPipe);
        bench.feed("A");
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket* peer = server.nextPendingConnection();
        QTRY_VERIFY(peer->bytesAvailable() > 0);
        // Starting a running pipe again must neither open a second connection nor write another
        // marker; the bytes compared below would show it.
        bench.drive(&Pipe::startPipe);
        bench.feed("B");
        bench.drive(&Pipe::stopPipe);

        QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
        const QByteArray marker = QByteArray::fromHex("00000001");
        const QByteArray first = EventStream::eventRecord(bench.shown[0]);
        // The record opens with 2 where the marker has 1. Then comes the event's first text,
        // "00-00-00-07": 11 UTF-16 characters are 22 bytes, 0x16, and 0030 is its first "0".
        QVERIFY(first.startsWith(QByteArray::fromHex("00000002 00000016 0030")));
        // One marker opens the stream and one ends it at the stop, with both events in order
        // between them.
        QCOMPARE(peer->readAll(), marker + first + EventStream::eventRecord(bench.shown[1]) + marker);
        QVERIFY(!server.hasPendingConnections());
    }

    void theStreamWriterLetsGoOfASourceThatReadsNothing()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        PipeBench bench;
        bench.add("EventTcpStreamWriteActor", {{"serverIP", "127.0.0.1"}, {"serverPort", server.serverPort()}});
        bench.drive(&Pipe::startPipe);
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket* stalled = server.nextPendingConnection();
        // The socket takes a single byte at a time from the system, so the data piles up in the
        // system's buffers and then at the writer.
        stalled->setReadBufferSize(1);

        // Each event is about 200 kB; the system's buffers on the way hold a few megabytes besides.
        // The user hears of it also with tracing off.
        QVERIFY(!QkivTrace::isOn());
        const ErrorRecorder errors;
        const QByteArray bigId(64 * 1024, 'A');
        const auto dropped = [&] { return !errors.lines().filter("reads too slowly").isEmpty(); };
        int sent = 0;
        // The bound of 200 ends the loop should the writer never give up.
        for (; sent < 200 && !dropped(); ++sent)
            bench.feed(bigId + QByteArray::number(sent));
        QVERIFY(dropped());
        // 100 events of about 200 kB are some 20 MB; the writer has to let go before that much has
        // piled up.
        QVERIFY2(sent < 100, qPrintable(QString::number(sent)));
        QCOMPARE(errors.lines().size(), 1);
        QVERIFY(
            errors.lines().at(0).contains("ERROR: The source at 127.0.0.1:" + QString::number(server.serverPort())));
        bench.feed("B");
        // Losing the connection does not hold up the chain: all the big events and this one have
        // passed.
        QCOMPARE(bench.shown.size(), sent + 1);

        // The next start connects again.
        bench.drive(&Pipe::stopPipe);
        bench.drive(&Pipe::startPipe);
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket* next = server.nextPendingConnection();
        bench.feed("C");
        QByteArray received;
        // The macro evaluates its expression on every try, so += gathers the pieces as they
        // arrive. A marker and C alone also prove that nothing meant for the old connection is
        // sent late.
        QTRY_COMPARE(received += next->readAll(),
                     EventStream::markerRecord() + EventStream::eventRecord(bench.shown.last()));
    }

    void theStreamSourceTakesWholeRecordsAndDropsACorruptPeer()
    {
        const quint16 port = freePort();
        PipeBench bench;
        bench.add("EventTcpStreamSource", {{"listenPort", port}});
        bench.drive(&Pipe::startPipe);
        const auto record = [](const char* id) {
            return EventStream::eventRecord(TagEvent("1", "", "", "Gen2", 1, id, id));
        };

        Client slow(port);
        Client quick(port);
        Client hostile(port);
        // 7 is neither the marker's 1 nor the event's 2, and the event after it still has to
        // arrive. Its last five bytes are kept back, which must not delay the other clients.
        slow.send(QByteArray::fromHex("00000007") + record("slow").chopped(5));
        quick.send(record("quick"));
        // Announces an event whose first text claims 0x7FFFFFF0 bytes, nearly 2 GiB. The source
        // has to drop this peer instead of waiting for the rest.
        hostile.send(QByteArray::fromHex("00000002 7FFFFFF0"));
        QTRY_COMPARE(bench.shownText(), "quick*1");
        QTRY_VERIFY(hostile.isClosed());
        slow.send(record("slow").right(5));
        QTRY_COMPARE(bench.shownText(), "quick*1 slow*1");

        const TraceRecorder trace(0);
        PipeBench rival;
        rival.add("EventTcpStreamSource", {{"listenPort", port}});
        rival.drive(&Pipe::startPipe);
        // A port that is taken costs a warning, but the pipe starts all the same.
        QVERIFY(trace.contains("WARNING: Could not listen to port " + QString::number(port)));
        QCOMPARE(rival.states, QStringList("started"));

        bench.drive(&Pipe::stopPipe);
        QTRY_VERIFY(slow.isClosed() && quick.isClosed());
        // This connection is refused, since the stop closes the listening port along with the
        // clients.
        QVERIFY(Client(port).isClosed());
    }

    void theMemoryReadAddsWhatItCouldReadAndHidesThePassword()
    {
        const TraceRecorder trace;
        PipeBench bench(passiveReader().withReadLimit(0).withTag(
            plainTag().withAccessPassword(hexBytes("C0FFEE42")).withMemory(Bank::User, "abcdef")));
        PipeElement* actor = bench.add(
            "MemoryReadActor", {{"memBank", "User"}, {"memAddr", 1}, {"memSize", 2}, {"memPasswd", "c0-ff-ee-42"}});
        // An incomplete password, as when typing is broken off; the read of "cd" below has to work
        // all the same.
        actor->setProperty("memPasswd", "11---");
        bench.drive(&Pipe::startPipe);
        const auto readWith = [&](const char* property, const QVariant& value) {
            actor->setProperty(property, value);
            // The event carries the simulated tag's own ID, so that the reader can find the tag
            // whose memory is wanted.
            bench.feed(bench.tagId().toLatin1());
            const auto* memory = bench.shown.last().find<MEMORY_Information>();
            return memory ? memory->memBankName() + ' ' + memory->memData() : "nothing";
        };
        // The address counts words of two bytes and the size counts bytes: address 1 skips "ab",
        // and size 2 takes "cd".
        QCOMPARE(readWith("memAddr", 1), "User cd");
        // Word 9 is byte 18, beyond the six bytes stored; the event passes without a memory
        // record.
        QCOMPARE(readWith("memAddr", 9), "nothing");
        bench.device().clearLog();
        // 65537 is 0x10001, and 258 below is 0x102. Cut to 16 and 8 bits they would turn into 1
        // and 2 and fetch "cd" by mistake, so neither may lead to a command.
        QCOMPARE(readWith("memAddr", 65537), "nothing");
        actor->setProperty("memAddr", 1);
        QCOMPARE(readWith("memSize", 258), "nothing");
        QCOMPARE(bench.device().count(Command::ReadTag), 0);

        QVERIFY(trace.contains(" Read 2 bytes from bank #3 @ 1 with password **-**-**-**"));
        // The password must not appear in any line, be it with or without hyphens, in capitals or
        // small letters.
        QVERIFY(trace.lines()
                    .filter(QRegularExpression("c0-?ff-?ee", QRegularExpression::CaseInsensitiveOption))
                    .isEmpty());
    }

    void theOutputIsNeverLeftSet()
    {
        PipeBench bench(passiveReader().withGpio(0x0F, 0x0D, 0x0F));
        PipeElement* actor = bench.add("GpioSetActor", {{"gpioPin", "2"}, {"timeout", 0}});
        // 0x0D is 1101 in binary, so pins 0, 2 and 3 are offered and pin 1 is not.
        QCOMPARE(actor->propertyEditParams("gpioPin").toStringList(), QStringList({"0", "2", "3"}));
        const auto levelsAfterATag = [&] {
            bench.feed("A");
            return bench.device().gpioLevels();
        };
        bench.drive(&Pipe::startPipe);
        // Pin 2 is bit 2, hence 0x04. With a timeout of 0 it stays set, and the second tag sends
        // no command, as the count of 1 shows.
        QCOMPARE(levelsAfterATag(), 0x04U);
        QCOMPARE(levelsAfterATag(), 0x04U);
        QCOMPARE(bench.device().count(Command::SetGpio), 1);
        // The old pin must be cleared on the change: 0x08 alone, not 0x0C.
        actor->setProperty("gpioPin", "3");
        QCOMPARE(levelsAfterATag(), 0x08U);
        bench.drive(&Pipe::stopPipe);
        QCOMPARE(bench.device().gpioLevels(), 0U);

        actor->setProperty("timeout", 20);
        bench.drive(&Pipe::startPipe);
        bench.feed("A");
        // Pin 2, pin 3 and, after the restart, pin 3 again make three.
        QCOMPARE(bench.device().count(Command::SetGpio), 3);
        QTRY_COMPARE(bench.device().gpioLevels(), 0U);

        actor->setProperty("timeout", HourMs);
        QCOMPARE(levelsAfterATag(), 0x08U);
        // The timeout is an hour away, so it is the removal that has to clear the output.
        bench.pipe.removePipeElement(1);
        QTRY_COMPARE(bench.device().gpioLevels(), 0U);
    }

    void aTagFileThatCannotBeOpenedIsAnErrorAndTheEventsPass()
    {
        const TraceRecorder trace;
        PipeBench bench;
        bench.add("TagFileWriteActor", {{"filePath", "/dev/null/tags.txt"}});
        bench.drive(&Pipe::startPipe);
        bench.feed("01");
        QVERIFY(trace.contains("ERROR:  Could not open file /dev/null/tags.txt"));
        QCOMPARE(bench.shown.size(), 1);
    }

    void theTagFileGoesToTheUsersDataFolderUnlessTold()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Checked beforehand, so that the file found at the end proves that the writer creates the
        // folder.
        QVERIFY(!QDir(folder).exists());
        PipeBench bench;
        bench.add("TagFileWriteActor");
        bench.drive(&Pipe::startPipe);
        bench.feed("A");
        bench.drive(&Pipe::stopPipe);
        // The reader's name contains %5, the placeholder for the tag ID, and must come out
        // unchanged instead of being filled in again. The read time that follows varies, so the
        // comparison ends before it.
        QVERIFY(readFile(folder + "/pipeData.txt").startsWith("00-00-00-07;100%5 Dock;Hall;Gen2;A;"));
    }

    void passesAnEventOnWithItsRecords_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("properties");
        QTest::newRow("read count") << "MinimumReadCountFilter" << QVariantMap{{"minimumReadCount", 1}};
        QTest::newRow("unique") << "UniqueTagIdFilter" << QVariantMap{};
        QTest::newRow("delay") << "TriggerDelayFilter" << QVariantMap{};
        // Nobody listens on this port: the writer has to pass events on without a connection as
        // well.
        QTest::newRow("stream writer") << "EventTcpStreamWriteActor"
                                       << QVariantMap{{"serverIP", "127.000.000.001"}, {"serverPort", freePort()}};
    }

    void passesAnEventOnWithItsRecords()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, properties);
        PipeBench bench;
        bench.add(type, properties);
        bench.drive(&Pipe::startPipe);
        bench.feedWith("A", ANTENNA_Information(3), RSSI_Information(42), FREQUENCY_Information(866300));
        QCOMPARE(bench.shownText(), "A*1");
        const TagEvent& shown = bench.shown[0];
        // The pointers are null where a record got lost, so they are checked before their values
        // are read.
        QVERIFY(shown.find<ANTENNA_Information>() && shown.find<RSSI_Information>() &&
                shown.find<FREQUENCY_Information>());
        QCOMPARE(shown.find<ANTENNA_Information>()->antennaId(), 3u);
        QCOMPARE(shown.find<RSSI_Information>()->percent(), 42);
        QCOMPARE(shown.find<FREQUENCY_Information>()->frequency(), 866300u);
    }

    void theTagFileFollowsItsPatternAndStartsEmpty()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("tags.txt");
        PipeBench bench;
        PipeElement* writer = bench.add("TagFileWriteActor", {{"filePath", path}});
        bench.drive(&Pipe::startPipe);
        bench.feed("A", 4);
        // Taken from the shown event, since a fresh clock reading could differ by a second.
        const QByteArray time = bench.shown[0].readTime().toString(Qt::ISODate).toLatin1();
        QCOMPARE(readFile(path), "00-00-00-07;100%5 Dock;Hall;Gen2;A;" + time + ";4\n");

        writer->setProperty("dataPattern", "%5 %5 %8 %%7 %");
        bench.drive(&Pipe::startPipe);
        bench.feed("B");
        // %5 is filled in twice, %8 is no placeholder and stays, "%%7" keeps its first sign and
        // turns into "%1", and the lone sign at the end stays. A's line is gone because the start
        // emptied the file.
        QCOMPARE(readFile(path), "B B %8 %1 %\n");

        writer->setProperty("filePath", folder.filePath("missing/tags.txt"));
        bench.drive(&Pipe::startPipe);
        bench.feed("C");
        // The last path lies in a folder that did not exist; C has to pass whatever becomes of the
        // file.
        QCOMPARE(bench.shownText(), "A*4 B*1 C*1");
    }
};

VESMIRA_TEST(PipeElementsTest)
#include "PipeElementsTest.moc"
