/*
 * Tests a pipe of elements through PipeBench, which comes with one source element already in
 * place. The tests reorder the pipe, drive it through its states and compare what the bench
 * gathers in shown and states. No bench outlives its test, so nothing but the sound manager, set
 * up before the first test, is shared between them.
 */
#include "PipeBench.h"
#include "PipeElementFactory.h"
#include "SoundManager.h"
#include "TestRunner.h"
#include "TraceRecorder.h"

using namespace Sim;

class PipeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SoundManager::initInstance(this); }

    void theFactoryMakesEveryRegisteredElementOfItsClassAndNumbersThem()
    {
        PipeBench bench;
        PipeElementFactory factory;
        // A QTimer is a QObject but no PipeElement, so the factory must neither list it nor make
        // one.
        factory.registerObject("Timer", QTimer::staticMetaObject);
        QVERIFY(!factory.createInstanceForPipe("Timer", &bench.pipe));
        QVERIFY(!factory.availableElements().contains("Timer"));
        QVERIFY(!factory.availableElements().isEmpty());

        // Object names end in a running number after the underscore. The count goes on from the
        // bench's own source, so the refused Timer must have used up no number and each creation
        // below exactly one.
        int number = bench.pipe.elementAt(0)->objectName().section('_', 1).toInt();
        for (const QString& name : factory.availableElements()) {
            const std::unique_ptr<PipeElement> element(factory.createInstanceForPipe(name, &bench.pipe));
            QVERIFY2(element, qPrintable(name));
            const QString type = name.section(' ', -1);
            QCOMPARE(element->metaObject()->className(), type);
            QCOMPARE(element->type(), type);
            QCOMPARE(element->objectName(), type + '_' + QString::number(++number));
        }
    }

    void theDisplayFollowsThePosition()
    {
        PipeBench bench;
        Pipe& pipe = bench.pipe;
        PipeElement* source = pipe.elementAt(0);
        QCOMPARE(source->type(), "ReaderSource");
        QVERIFY(!pipe.movePipeElementUp(0) && !pipe.movePipeElementDown(0) && !pipe.removePipeElement(1));

        PipeElement* second = bench.add("SoundPlayActor");
        PipeElement* third = bench.add("TriggerDelayFilter");
        // Three elements have the indexes 0 to 2, so 3 is cut down to 2.
        pipe.setDisplayIndex(3);
        QCOMPARE(pipe.displayIndex(), 2);
        // From source, second, third the first move makes source, third, second, and the next one
        // third, source, second. The display keeps index 2 and so passes from one element to
        // another.
        QVERIFY(pipe.movePipeElementUp(2) && pipe.movePipeElementDown(0));
        QCOMPARE(pipe.elements(), QList<PipeElement*>({third, source, second}));
        QCOMPARE(pipe.displayIndex(), 2);

        // With the display on the last element, each removal pulls it down by one, until -1 stands
        // for an empty pipe.
        for (const int displayIndex : {1, 0, -1}) {
            QVERIFY(pipe.removePipeElement(0));
            QCOMPARE(pipe.displayIndex(), displayIndex);
        }
        // An empty pipe can be started and stopped but reports no state.
        bench.drive(&Pipe::startPipe);
        bench.drive(&Pipe::stopPipe);
        QCOMPARE(bench.states, QStringList());
    }

    void drivesTheReaderAndShowsItsReadsOnlyWhileActive()
    {
        PipeBench bench(passiveReader().withName("Dock").withTag(plainTag()).withReadLimit(3));
        bench.drive(&Pipe::startPipe);
        QTRY_COMPARE(bench.shown.size(), 3);
        QCOMPARE(bench.shown[0].readerName(), "Dock");
        QCOMPARE(bench.shown[0].visualTagId(), "urn:epc:id:sgtin:0614141.812345.6789");

        bench.drive(&Pipe::pausePipe);
        QVERIFY(!bench.device().isScanning());
        // Fed during the pause, this read must not count towards the six expected below.
        bench.feed("dropped");
        bench.drive(&Pipe::continuePipe);
        QTRY_COMPARE(bench.shown.size(), 6);
        bench.drive(&Pipe::stopPipe);

        QCOMPARE(bench.states, QStringList({"started", "paused", "continued", "stopped"}));
        QCOMPARE(bench.device().commands(), QList<Command>({Command::StartInventory, Command::StopInventory,
                                                            Command::StartInventory, Command::StopInventory}));
    }

    void aSecondStartOrAMoveLeavesNoOldConnections()
    {
        PipeBench bench;
        bench.add("SoundPlayActor");
        bench.add("SoundPlayActor");
        bench.drive(&Pipe::startPipe);
        bench.drive(&Pipe::pausePipe);
        bench.pipe.movePipeElementUp(2);
        // This start follows a pause without a stop, after two elements have changed places. A
        // connection left over from the first start would deliver the read below twice.
        bench.drive(&Pipe::startPipe);
        bench.pipe.stopPipe();
        bench.drive(&Pipe::startPipe);

        const TraceRecorder trace(3);
        bench.feed("A");
        QCOMPARE(bench.shownText(), "A*1");
        QVERIFY(trace.contains("Display: TagEvent after [3]"));
        QCOMPARE(bench.states, QStringList({"started", "paused", "started", "stopped", "started"}));
    }

    void endsWhileEventsFlow()
    {
        // Each round destroys the bench while the reader is still sending, with no stop before it.
        for (int round = 0; round < 10; ++round) {
            PipeBench bench(passiveReader().withTags(manyTags(10)).withReadRate(20'000));
            bench.drive(&Pipe::startPipe);
            QTRY_VERIFY(bench.shown.size() > 20);
        }
    }
};

VESMIRA_TEST(PipeTest)
#include "PipeTest.moc"
