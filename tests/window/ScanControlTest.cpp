/*
 * Drives the scan button and scan jobs against simulated readers, and checks that window, reader
 * signals and devices agree on who is scanning. A test attaches devices to a Program, acts through
 * its WindowDriver or through requested jobs, then reads the button text, the commands a device
 * counted or the steps a Hall recorded. Faults and expected message boxes are set up before the
 * action that triggers them. Settings::d is shared between tests, so multiplexing is put back to
 * off before a test begins. The QTRY macros run the event loop while they wait, which lets timers
 * and lost links take effect.
 */
#include "Jobs.h"
#include "ModalAnswers.h"
#include "Program.h"
#include "Reader.h"
#include "ReaderControll.h"
#include "Settings.h"
#include "TestRunner.h"

#include <QProgressBar>
#include <QStatusBar>

#include <array>

using namespace Sim;

namespace {

/// Two readers, Gate and Dock, attached to a program that scans without end.
struct GateAndDock
{
    GateAndDock()
    {
        program.attach(gate);
        program.attach(dock);
        ui.setChecked("infiniteBox");
    }

    // The devices are declared before the program, so they are destroyed after it and a closing
    // program still has live devices to talk to. The ui reference comes last because it is bound
    // to the program.
    SimulatedReader gate{passiveReader().withName("Gate")};
    SimulatedReader dock{passiveReader().withName("Dock").withSerialNumber(2)};
    Program program;
    WindowDriver& ui = program.ui();
};

/// Three readers whose ids sort as A, B, C, and a record of what they were told.
struct Hall
{
    Hall()
    {
        // Attached as C, A, B, so a round that runs A, B, C must have been sorted by id and cannot
        // just follow the order of attaching.
        for (const int index : {2, 0, 1})
            program->attach(devices[index]);
        for (const SimulatedReader& device : devices)
            follow(program->readerOf(device));
    }

    // Records the reader's signals as steps such as "start A". The name is read once, when
    // connecting. The connections have no context object and last as long as the reader, so the
    // steps list has to outlive the program.
    void follow(Reader* reader)
    {
        const auto note = [&](auto signal, const QString& mark) {
            QObject::connect(reader, signal, [this, step = mark + reader->name()] {
                steps << step;
                // Samples how many devices scan at the moment of a signal; scanning() yields one
                // letter per device, so its length is the count.
                mostAtOnce = std::max(mostAtOnce, scanning().size());
            });
        };
        note(&Reader::inventoryStarted, "start ");
        note(&Reader::inventoryContinued, "continue ");
        note(&Reader::inventoryPaused, "pause ");
        note(&Reader::inventoryStoped, "stop ");
    }

    // Asks the devices, not the program: with the first and third scanning it returns "AC", with
    // none an empty string. The letters match the names only while the array keeps its A, B, C
    // order.
    QString scanning() const
    {
        QString names;
        for (int index = 0; index < 3; ++index) {
            if (devices[index].isScanning())
                names += QChar('A' + index);
        }
        return names;
    }

    static ReaderSpec named(const QString& name, quint32 serial)
    {
        return passiveReader().withName(name).withSerialNumber(serial);
    }

    std::array<SimulatedReader, 3> devices{SimulatedReader(named("A", 1)), SimulatedReader(named("B", 2)),
                                           SimulatedReader(named("C", 3))};
    QStringList steps;
    int mostAtOnce = 0;
    // Optional so that a test can destroy the program early and still question the devices. After
    // a reset, ui refers to a destroyed object and must not be used.
    std::optional<Program> program{std::in_place};
    WindowDriver& ui = program->ui();
};

} // namespace

class ScanControlTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and data row. Tests that turn multiplexing on
    // don't turn it off again, so they rely on this reset. A turn lasts 200 ms.
    void init()
    {
        Settings::d->setMultiplexOn(false);
        Settings::d->setMultiplexTime(200);
    }

    void aTimedScanCountsItsSecondsAndEnds()
    {
        SimulatedReader device;
        Program program;
        program.attach(device);
        WindowDriver& ui = program.ui();
        ui.setValue("scanSpinBox", 2);

        ui.click("startButton");
        QCOMPARE(ui.text("startButton"), "Stop Scan");
        QCOMPARE(ui.text("scanLabel"), "0s");
        QVERIFY(device.isScanning());

        // The wait must outlast the two-second countdown; the default QTRY limit of five seconds
        // does.
        QTRY_COMPARE(ui.text("startButton"), "Start Scan");
        QCOMPARE(ui.text("scanLabel"), "2s");
        QCOMPARE(ui.value("scanProgressBar"), 2);
        QCOMPARE(ui.find<QProgressBar>("scanProgressBar")->maximum(), 2);
        QVERIFY(!device.isScanning());
    }

    void anInfiniteScanWarnsAndOutlastsTheDuration()
    {
        Program program;
        WindowDriver& ui = program.ui();
        QVERIFY(!ui.isVisible("warningLabel"));
        ui.setValue("scanSpinBox", 1);
        ui.setChecked("infiniteBox");
        QVERIFY(ui.isVisible("warningLabel") && !ui.isVisible("secondsWidget"));

        ui.click("startButton");
        // Cuts the unit off the label, so "2s" becomes 2. That is past the one-second duration set
        // above, which therefore did not end the scan.
        QTRY_VERIFY(ui.text("scanLabel").chopped(1).toInt() >= 2);
        QCOMPARE(ui.text("startButton"), "Stop Scan");
        QCOMPARE(ui.value("scanProgressBar"), 0);

        ui.setChecked("infiniteBox", false);
        QVERIFY(!ui.isVisible("warningLabel") && ui.isVisible("secondsWidget"));
    }

    void jobsStartWithoutTheRowAndStopWithIt()
    {
        SimulatedReader device;
        Program program;
        program.attach(device);
        WindowDriver& ui = program.ui();

        program.request(Jobs::startScan());
        // The second request finds the scan running and must not send another StartInventory,
        // hence the count of 1 below.
        program.request(Jobs::startScan());
        program.finishJobs();
        QCOMPARE(device.count(Command::StartInventory), 1);
        QCOMPARE(ui.text("startButton"), "Start Scan");
        // The button still reads "Start Scan", yet this click stops the scan the jobs began. The
        // total of 2 starts further down is one from the jobs and one from the next click.
        ui.click("startButton");
        QVERIFY(!device.isScanning());

        ui.setValue("scanSpinBox", 1);
        ui.click("startButton");
        program.request(Jobs::stopScan());
        // A countdown that survived the stop job would run out during this wait, so the checks
        // below come after that moment.
        program.request(Jobs::waitForSpecifiedTime(1500)); // past the end of the countdown
        program.finishJobs();
        QCOMPARE(ui.text("startButton"), "Start Scan");
        QCOMPARE(device.count(Command::StartInventory), 2);
        QVERIFY(!device.isScanning());
    }

    void aStartThatFailsIsToldAndShowsNoScan_data()
    {
        QTest::addColumn<bool>("replyLost");
        QTest::addColumn<bool>("piped");
        QTest::newRow("refused") << false << false;
        QTest::newRow("reply lost") << true << false;
        QTest::newRow("refused to the pipe") << false << true;
    }

    void aStartThatFailsIsToldAndShowsNoScan()
    {
        QFETCH(bool, replyLost);
        QFETCH(bool, piped);
        SimulatedReader device(passiveReader().withName("Gate"));
        CommandFault fault = CommandFault::on(Command::StartInventory);
        // Both faults look like a failed start to the program, but with a lost reply the device
        // has in fact begun to scan.
        device.addFault(replyLost ? fault.loseReply() : fault.refuse());
        Program program;
        Reader* reader = program.attach(device);
        if (piped)
            reader->ensurePipe();
        WindowDriver& ui = program.ui();
        ModalAnswers modals;
        modals.expectBox();

        ui.click("startButton");
        QCOMPARE(ui.text("startButton"), "Start Scan");
        QTRY_VERIFY(modals.allAnswered());
        QCOMPARE(modals.last().text, "Could not start the scan of Gate.");
        // A start whose reply was lost has started the reader all the same.
        QVERIFY(!device.isScanning());
        // The stop is sent once in all three rows, after a refusal as well as after a lost reply.
        QCOMPARE(device.count(Command::StopInventory), 1);
        if (piped)
            QTRY_COMPARE(program.window().statusBar()->currentMessage(),
                         "Gate: The reader did not start its inventory.");
    }

    void theScanEndsWithItsLastReader()
    {
        GateAndDock two;
        two.ui.click("startButton");
        QVERIFY(two.gate.isScanning() && two.dock.isScanning());

        two.dock.dropLink();
        // The loss is noticed only while events run, and readerOf() then gives null. Gate still
        // scans, so the button must not change.
        QTRY_VERIFY(!two.program.readerOf(two.dock));
        QCOMPARE(two.ui.text("startButton"), "Stop Scan");

        ModalAnswers modals;
        modals.expectBox();
        two.gate.dropLink();
        QTRY_COMPARE(two.ui.text("startButton"), "Start Scan");
        QTRY_VERIFY(modals.allAnswered());
        QVERIFY2(modals.last().text.contains("Gate") && modals.last().text.contains("the scan"),
                 qUtf8Printable(modals.last().text));
        // One box covers both the lost reader and the end of the scan.
        QCOMPARE(modals.shown().size(), 1);
    }

    void multiplexesInIdOrderNeverTwoAtOnce()
    {
        Settings::d->setMultiplexOn(true);
        Hall hall;
        hall.ui.click("startButton");
        // Seven steps are a start and a pause for three readers, then the first reader's second
        // turn, which continues instead of starting. At 200 ms a turn this takes about 600 ms.
        QTRY_VERIFY(hall.steps.size() >= 7);
        QCOMPARE(hall.steps.mid(0, 7),
                 QStringList({"start A", "pause A", "start B", "pause B", "start C", "pause C", "continue A"}));
        QCOMPARE(hall.mostAtOnce, 1);

        // The scan ends as the kind it began as, and the next one begins afresh.
        Settings::d->setMultiplexOn(false);
        // Whose turn it is depends on timing, so it is read before the click that pauses that
        // reader.
        const QString turn = hall.scanning();
        hall.steps.clear();
        hall.ui.click("startButton");
        Settings::d->setMultiplexOn(true);
        hall.ui.click("startButton");
        // The stop still pauses the current reader and then stops all three, though the setting
        // was already off. The new scan starts A alone, as the setting was on again by then.
        QCOMPARE(hall.steps, QStringList({"pause " + turn, "stop A", "stop B", "stop C", "start A"}));

        hall.program.reset();
        QCOMPARE(hall.scanning(), "");
    }

    void theRoundGoesOnWithoutALostReader()
    {
        Settings::d->setMultiplexOn(true);
        Hall hall;
        hall.program->finishJobs();
        // Hall connected its recorder first, and Qt calls slots in connection order, so "start B"
        // is noted before B reboots.
        connect(hall.program->readerOf(hall.devices[1]), &Reader::inventoryStarted, [&] { hall.devices[1].reboot(); });
        hall.ui.click("startButton");
        QTRY_VERIFY(hall.steps.contains("continue C"));
        hall.steps.removeAll("pause B"); // if the turn ended before the loss was known
        // Skips "start A" and "pause A". Once B is gone the round alternates between C and A.
        QCOMPARE(hall.steps.mid(2, 6),
                 QStringList({"start B", "start C", "pause C", "continue A", "pause A", "continue C"}));

        hall.devices[0].reboot();
        hall.devices[2].reboot();
        QTRY_VERIFY(!hall.program->readerOf(hall.devices[0]) && !hall.program->readerOf(hall.devices[2]));
        // Spans more than two turns with no reader attached. B must then scan again without
        // another click.
        hall.program->request(Jobs::waitForSpecifiedTime(500));
        hall.program->finishJobs();
        hall.program->attach(hall.devices[1]);
        QTRY_COMPARE(hall.scanning(), "B");
    }

    void aRoundOfReadersThatAllRefuseShowsNoScan()
    {
        Settings::d->setMultiplexOn(true);
        GateAndDock two;
        for (SimulatedReader* device : {&two.gate, &two.dock})
            device->addFault(CommandFault::on(Command::StartInventory).refuse());
        ModalAnswers modals;
        modals.expectBox();
        modals.expectBox();

        two.ui.click("startButton");
        QTRY_COMPARE(two.ui.text("startButton"), "Start Scan");
        QTRY_VERIFY(modals.allAnswered());
        QVERIFY2(modals.texts().join("\n").contains("Gate") && modals.texts().join("\n").contains("Dock"),
                 qUtf8Printable(modals.texts().join("\n")));
        // Nobody tries them again once the scan has ended.
        const int starts = two.gate.count(Command::StartInventory) + two.dock.count(Command::StartInventory);
        // Three turns of 200 ms are longer than a full round of two readers, so a round still
        // running would have tried one of them again.
        two.program.request(Jobs::waitForSpecifiedTime(3 * Settings::d->multiplexTime()));
        two.program.finishJobs();
        QCOMPARE(two.gate.count(Command::StartInventory) + two.dock.count(Command::StartInventory), starts);
        QVERIFY(!two.gate.isScanning() && !two.dock.isScanning());
    }

    void theRoundEndsWithItsLastReaderThatScans()
    {
        Settings::d->setMultiplexOn(true);
        GateAndDock two;
        two.dock.addFault(CommandFault::on(Command::StartInventory).refuse());
        ModalAnswers modals;
        modals.expectBox();
        two.ui.click("startButton");
        QTRY_VERIFY(modals.allAnswered());
        QCOMPARE(modals.last().text, "Could not start the scan of Dock.");
        QCOMPARE(two.ui.text("startButton"), "Stop Scan");
        QTRY_VERIFY(two.gate.isScanning());

        // The second box is expected before the link drops. Dock refused earlier, so losing Gate
        // leaves no reader to scan and ends the round.
        modals.expectBox();
        two.gate.dropLink();
        QTRY_VERIFY(!two.program.readerOf(two.gate));
        QTRY_COMPARE(two.ui.text("startButton"), "Start Scan");
        QTRY_VERIFY(modals.allAnswered());
        QVERIFY2(modals.last().text.contains("Gate") && modals.last().text.contains("the scan"),
                 qUtf8Printable(modals.last().text));
        QVERIFY(!two.dock.isScanning());
    }

    void aPipedReaderThatWillNotContinueLosesItsTurnOnly()
    {
        Settings::d->setMultiplexOn(true);
        GateAndDock two;
        two.program.readerOf(two.gate)->ensurePipe();
        // A later turn sends StartInventory again, so a fault on the second call spares the first
        // turn and hits the next one.
        two.gate.addFault(CommandFault::on(Command::StartInventory).refuse().onCall(2)); // its second turn
        ModalAnswers modals;
        modals.expectBox();

        two.ui.click("startButton");
        QTRY_VERIFY(modals.allAnswered());
        QCOMPARE(modals.last().text, "Could not start the scan of Gate.");
        QTRY_COMPARE(two.program.window().statusBar()->currentMessage(),
                     "Gate: The reader did not start its inventory.");
        QCOMPARE(two.ui.text("startButton"), "Stop Scan");
        // The round goes on, and gives it its next turn.
        QTRY_VERIFY(two.gate.count(Command::StartInventory) >= 3);
        QTRY_VERIFY(two.gate.isScanning());
    }

    void selectingAReaderEndsTheRoundFirst()
    {
        Settings::d->setMultiplexOn(true);
        Hall hall;
        hall.ui.click("startButton");
        hall.program->doubleClickRow("B");
        QCOMPARE(hall.scanning(), "B");
        QCOMPARE(hall.ui.text("startButton"), "Stop Scan");
        hall.steps.clear();
        hall.program->finishJobs();
        // No turn may pass to another reader once B has been selected.
        QCOMPARE(hall.steps, QStringList());

        Settings::d->setMultiplexOn(false);
        hall.ui.click("backButton");
        // Going back stops B and then starts all three together, in id order, because multiplexing
        // is now off.
        QCOMPARE(hall.steps, QStringList({"stop B", "start A", "start B", "start C"}));
    }

    // Without multiplexing, a reader attached during a scan stays idle, and the running one is
    // neither stopped nor started again.
    void anAttachLeavesARunningScanAlone()
    {
        SimulatedReader first;
        SimulatedReader second(passiveReader().withSerialNumber(2));
        Program program;
        program.attach(first);
        program.ui().click("startButton");
        program.attach(second);

        QCOMPARE(first.count(Command::StartInventory), 1);
        QCOMPARE(first.count(Command::StopInventory), 0);
        QVERIFY(!second.isScanning());
    }
};

// The class has Q_OBJECT in a source file, so the generated moc file has to be included here for
// its meta-object code to be built.
VESMIRA_TEST(ScanControlTest)
#include "ScanControlTest.moc"
