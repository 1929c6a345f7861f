/*
 * Drives the antenna and GPIO tabs of the settings dialog against a simulated reader. Each test
 * builds a bench from a reader spec and hands open() a script that works the widgets while the
 * dialog runs modally; checks on the device's settings and command log may follow once open() has
 * returned. The antenna tests compare the table as one string from antennaRows(), so order, on/off
 * state and time are checked together. Faults and log resets must be in place before the step they
 * are meant for.
 */
#include "PassiveSettingsBench.h"
#include "TestRunner.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTableWidget>

using Kiv::Command;
using Sim::CommandFault;
using Sequence = QkivReaderInterface::AntennaSequence;

namespace {

// Ports left out of the sequence, 2 and 4 by default, appear in the table as switched-off rows
// behind the active ones.
Sim::ReaderSpec fourPorts(const Sequence& sequence = {{3, 500}, {1, 200}})
{
    // The sequence is captured by value, so the callback stays valid after the default argument, a
    // temporary, is gone.
    return Sim::passiveReader().withAntennas(4).withSettings(
        [sequence](Sim::DeviceSettings& settings) { settings.antennaSequence = sequence; });
}

/// "3:500 -2:0" is antenna 3 for 500 ms, then antenna 2, which is off.
QString antennaRows(const WindowDriver& window)
{
    const auto* table = window.find<QTableWidget>("antennaSequenceTableWidget");
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The box sits inside a container widget in its cell, so it has to be looked up as a
        // child; the same goes for the spin box.
        const bool on = table->cellWidget(row, 0)->findChild<QCheckBox*>()->isChecked();
        const int time = table->cellWidget(row, 2)->findChild<QSpinBox*>()->value();
        rows.append(QString("%1%2:%3").arg(on ? "" : "-", table->item(row, 1)->text().remove("Antenna #")).arg(time));
    }
    // A table without rows gives an empty string, which is how a test recognises a cleared
    // sequence.
    return rows.join(' ');
}

void clickAntenna(WindowDriver& window, int row)
{
    const auto* table = window.find<QTableWidget>("antennaSequenceTableWidget");
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates. Callers show the Antenna tab first, so that the row is laid out and can be hit.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 1)).center());
}

/// Eight pins, of which the lower four can be outputs and are.
Sim::ReaderSpec eightPins()
{
    // Bits count from pin 0: 0xFF gives pins 0 to 7, 0x0F the outputs, and 0xFE leaves out pin 0,
    // whose input button is expected to be disabled.
    return Sim::passiveReader().withGpio(0xFF, 0x0F, 0xFE);
}

} // namespace

class PassiveAntennaAndGpioTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheActivePortsInFront()
    {
        // Antenna 1 is in the sequence with a time of 0. Being listed makes a port active, not its
        // time, so the row reads 1:0 and not -1:0.
        PassiveSettingsBench bench(fourPorts({{3, 500}, {1, 0}}));
        bench.open([](WindowDriver& window) {
            window.showTab("Antenna");
            QCOMPARE(antennaRows(window), "3:500 1:0 -2:0 -4:0");
            window.setValue("antennaSequenceDefaultTimeSpinBox", 700);
            // Antenna 4 joins behind the last active port with the default of 700. By then antenna
            // 1's zero has become 700 as well, while antenna 3 keeps its 500.
            window.click("antenna4CheckBox");
            QTRY_COMPARE(antennaRows(window), "3:500 1:700 4:700 -2:0");
            // A port that is switched off loses its time and goes to the head of the inactive
            // rows, in front of antenna 2. It is then missing from the sequence written on OK.
            window.click("antenna3CheckBox");
            QTRY_COMPARE(antennaRows(window), "1:700 4:700 -3:0 -2:0");
            window.type("antenna4TimeSpinBox", "1500");
            window.click("okButton");
        });
        QCOMPARE(bench.device().settings().antennaSequence, Sequence({{1, 700}, {4, 1500}}));

        // Work still queued when the dialog closed runs here, so a late second read of the
        // sequence would be counted.
        QCoreApplication::processEvents();
        QCOMPARE(bench.device().count(Command::GetAntennaSequence), 1);
    }

    void movesAPortOnlyAmongTheActiveOnes()
    {
        PassiveSettingsBench bench(fourPorts());
        bench.open([](WindowDriver& window) {
            const auto movable = [&] {
                return QPair(window.isEnabled("antennaSequenceUpButton"),
                             window.isEnabled("antennaSequenceDownButton"));
            };
            window.showTab("Antenna");
            // Row 2 is antenna 2, which is off and can move neither way. Row 0 is the first of two
            // active ports, so it can go down but not up.
            clickAntenna(window, 2);
            QCOMPARE(movable(), QPair(false, false));
            clickAntenna(window, 0);
            QCOMPARE(movable(), QPair(false, true));
            // The selection follows the port to row 1, the last active row, which is why the two
            // buttons swap their state.
            window.click("antennaSequenceDownButton");
            QCOMPARE(antennaRows(window), "1:200 3:500 -2:0 -4:0");
            QCOMPARE(movable(), QPair(true, false));
            window.click("antennaSequenceUpButton");
            QCOMPARE(antennaRows(window), "3:500 1:200 -2:0 -4:0");
        });
    }

    void fillsTheActivePortsUnlessCancelled()
    {
        PassiveSettingsBench bench(fourPorts());
        bench.open([&](WindowDriver& window) {
            window.showTab("Antenna");
            // The answer is queued before the click, because the click opens a modal prompt.
            bench.modals.expectInputAndCancel();
            window.click("antennaSequenceFillButton");
            QCOMPARE(antennaRows(window), "3:500 1:200 -2:0 -4:0");
            bench.modals.expectInput(80);
            window.click("antennaSequenceFillButton");
            QCOMPARE(antennaRows(window), "3:80 1:80 -2:0 -4:0");
        });
    }

    void showsWhatTheReaderHoldsAfterAWrite()
    {
        PassiveSettingsBench bench(fourPorts());
        // The device acknowledges the write without taking the new time, so the 500 expected below
        // has to come from the reader and not from the 1 in the spin box.
        bench.device().answerAlways(Command::SetAntennaSequence, Sim::Status::Ok);
        bench.open([](WindowDriver& window) {
            window.showTab("Antenna");
            window.setValue("antenna3TimeSpinBox", 1);
            window.click("storeButton");
            QTRY_COMPARE(antennaRows(window), "3:500 1:200 -2:0 -4:0");
        });
    }

    void leavesAnUnreadSequenceAlone()
    {
        PassiveSettingsBench bench(fourPorts());
        const int result = bench.open([&](WindowDriver& window) {
            // The refusal starts inside the script, after the opening read has succeeded, so it is
            // the refresh that fails and empties a filled table.
            bench.device().refuse(Command::GetAntennaSequence);
            window.click("refreshButton");
            QVERIFY(window.pane().contains("-- Could not read Antenna Sequence  --"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            QCOMPARE(antennaRows(window), "");
            window.click("okButton");
        });
        QCOMPARE(result, QDialog::Accepted);
        // An empty table here means unread, not "no antennas". Writing it would overwrite the
        // sequence the reader still holds.
        QCOMPARE(bench.device().count(Command::SetAntennaSequence), 0);
    }

    void showsThePinsWithoutDrivingThem()
    {
        PassiveSettingsBench bench(eightPins());
        bench.reader()->setGPIO(0x02);
        bench.device().setGpioInputs(0x20);
        // setGPIO() above is a write itself and would otherwise be counted among those ruled out
        // at the end.
        bench.device().clearLog();
        bench.open([](WindowDriver& window) {
            window.showTab("GPIO");
            // 0x02 is pin 1, an output that is high. 0x20 is pin 5, an input: its level is shown
            // but cannot be changed, and 0x0F lacks its bit, so it cannot become an output.
            QVERIFY(window.isChecked("gpio1LevelBox") && window.isEnabled("gpio1LevelBox"));
            QVERIFY(window.isChecked("gpio5LevelBox") && !window.isEnabled("gpio5LevelBox"));
            QVERIFY(window.isChecked("gpio5InputButton") && !window.isEnabled("gpio5OutputButton"));
            QVERIFY(!window.isEnabled("gpio0InputButton") && !window.isEnabled("gpio8Box"));
            QVERIFY(window.pane().startsWith("OK:  Read inventory mode"));
        });
        for (const Command write : {Command::SetGpio, Command::ClearGpio, Command::SetGpioDirection})
            QCOMPARE(bench.device().count(write), 0);
    }

    void sendsEachClickAtOnce()
    {
        PassiveSettingsBench bench(eightPins());
        bench.open([&](WindowDriver& window) {
            window.showTab("GPIO");
            // Pin 2 is bit 2, hence mask 0x04. Switching it off again uses a separate clear
            // command with the same mask.
            window.click("gpio2LevelBox");
            QCOMPARE(window.pane(), "-- Set GPIO mask 0x04 --");
            QCOMPARE(bench.device().gpioLevels(), 0x04U);
            window.click("gpio2LevelBox");
            QCOMPARE(window.pane(), "-- Cleared GPIO mask 0x04 --");
            QCOMPARE(bench.device().gpioLevels(), 0U);
            // A set bit means output: 0x0F without pin 1's 0x02 leaves 0x0D.
            window.click("gpio1InputButton");
            QCOMPARE(window.pane(), "-- Set GPIO direction 0x0d --");
            QCOMPARE(bench.device().settings().gpioDirection, 0x0DU);
            QVERIFY(!window.isEnabled("gpio1LevelBox"));
        });
    }

    void takesBackARefusedClick()
    {
        PassiveSettingsBench bench(eightPins());
        bench.device().refuse(Command::SetGpio);
        bench.device().addFault(CommandFault::on(Command::SetGpioDirection).once());
        bench.open([&](WindowDriver& window) {
            window.showTab("GPIO");
            window.click("gpio2LevelBox");
            QCOMPARE(window.pane(), "-- Could not set GPIO mask 0x04 --");
            QVERIFY(!window.isChecked("gpio2LevelBox"));
            // Putting the box back must not act like a second click, or it would send a clear
            // command.
            QCOMPARE(bench.device().count(Command::ClearGpio), 0);

            window.click("gpio1InputButton");
            QCOMPARE(window.pane(), "-- Could not set GPIO direction 0x0d --");
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(window.isChecked("gpio1OutputButton") && !window.isChecked("gpio1InputButton"));
        });
    }

    void disablesThePinsAfterAFailedRead()
    {
        const std::pair<Command, QString> failures[] = {
            {Command::GetGpioCaps, "ERR: Read GPIO data"},
            {Command::GetGpioDirection, "-- Could not get GPIO direction --"},
            {Command::GetGpio, "-- Could not get GPIO direction --"},
        };
        PassiveSettingsBench bench(eightPins());
        for (const auto& failure : failures) {
            // once() spends the fault on the next open, so each round sees one failing read and
            // leaves a working reader behind. The last open relies on that to show that the tab
            // becomes usable again.
            bench.device().addFault(CommandFault::on(failure.first).once());
            bench.open([&](WindowDriver& window) {
                QVERIFY(window.pane().contains(failure.second) && !window.pane().contains("OK:  Read GPIO data"));
                QCOMPARE(window.paneState(), StatusPane::Error);
                QVERIFY(!window.isEnabled("gpioTab"));
            });
        }
        bench.open([](WindowDriver& window) { QVERIFY(window.isEnabled("gpioTab")); });
    }
};

VESMIRA_TEST(PassiveAntennaAndGpioTest)
#include "PassiveAntennaAndGpioTest.moc"
