/*
 * Runs the pages of a reader's engineering dialog against a simulated reader and compares what the
 * window shows with the commands the simulator has counted. A test builds a Bench, and open()
 * shows a fresh dialog on one tab and runs a script while the dialog is modal. The script sets a
 * range, starts a run and reads back table, curves, status pane and button faces. The network
 * analyzer has to be calibrated before it can start, so calibrate() swaps the load at the
 * simulated port between wizard pages. Frequencies are entered in MHz, while commands, faults and
 * messages use kHz.
 */
#include "CKivVornEngineeringDialog.h"
#include "Cache.h"
#include "GrantPermissions.h"
#include "MeasurementTestSupport.h"
#include "TestRunner.h"

#include <QWizard>

#include <qwt_dial.h>

using namespace Sim;
using PortLoad = RfDetectorFeature::PortLoad;

namespace {

constexpr char SweepTab[] = "Frequency Sweep Measurement";
constexpr char MeterTab[] = "Reflected Power Measurement";
constexpr char AnalyzerTab[] = "Network Analyzer";

// The dialog lives just for this call, so whatever a second open() in the same test finds again
// was stored outside the dialog. The permission signal is emitted by hand after the grant, before
// the dialog is executed and the tab is looked up.
void open(Bench& bench, const QString& tab, const ModalScript::Script& script)
{
    CKivVornEngineeringDialog dialog;
    grantPermissions({Permissions::READER_ENGINEERING});
    emit Permissions::d->permissionsChanged();
    driveExec(
        dialog, [&] { return dialog.exec(bench.reader()); },
        [&](WindowDriver& window) {
            window.showTab(tab);
            script(window);
        });
}

// Both ends of the range are measured: 865 to 867 with the default step of 1 gives the three
// points 865, 866 and 867.
void setRange(WindowDriver& window, double startMhz, double stopMhz, double stepMhz = 1)
{
    window.setValue("freqSweepStartSpinBox", startMhz);
    window.setValue("freqSweepStopSpinBox", stopMhz);
    window.setValue("freqSweepStepSpinBox", stepMhz);
}

// Replaces the whole list of loads, so the previous one is gone from the port.
void connectToPort(Bench& bench, PortLoad load)
{
    bench.device().with<RfDetectorFeature>([load](auto& detector) { detector.portLoads = {load}; });
}

// WindowDriver clicks by object name, so the button is first fetched by its role and then
// addressed by the name QWizard gave it.
void press(WindowDriver& wizard, QWizard::WizardButton button)
{
    wizard.click(static_cast<QWizard*>(wizard.window())->button(button)->objectName());
}

// The wizard opens from inside the click. The click is therefore passed as a function, and the
// script runs while the wizard is up.
void inWizard(WindowDriver& window, const ModalScript::Script& script)
{
    driveDialog<QWizard>([&] { window.click("runCalibrationButton"); }, script);
}

// With save set, Finish opens a file dialog, so the caller must have a ModalAnswers waiting for it
// before calling this.
void calibrate(Bench& bench, WindowDriver& window, bool save)
{
    inWizard(window, [&](WindowDriver& wizard) {
        wizard.saveScreenshot("wizard");
        // Next measures the standard of the page being left, so the matching load has to be on the
        // port before the button is pressed. The order follows the pages of the wizard: Load,
        // Short, Open.
        for (const PortLoad standard : {PortLoad::Load, PortLoad::Short, PortLoad::Open}) {
            connectToPort(bench, standard);
            press(wizard, QWizard::NextButton);
        }
        wizard.setChecked("saveBox", save);
        press(wizard, QWizard::FinishButton);
    });
    // Without this the port would still carry the open standard, and later runs would measure that
    // instead of the antenna.
    connectToPort(bench, PortLoad::Antenna);
}

// Expects two modals in this order, the file dialog and then a message box, and returns the text
// of the box. The box comes for a good file and for a bad one, so callers tell them apart by the
// text.
QString loadCalibration(WindowDriver& window, const QString& file)
{
    ModalAnswers modals;
    modals.expectFileDialog(file);
    modals.expectBox();
    window.click("loadCalibrationButton");
    return modals.last().text;
}

} // namespace

class ReaderMeasurementsTest : public QObject
{
    Q_OBJECT

private slots:
    void sweepsTheReflectedPowerAroundAFailure()
    {
        Bench bench(passiveReader().withAntennas(2).withFault(reflectionFailsAt(866000)));
        // The level is 20 * log10(sqrt(I² + Q²) / G). Here sqrt(900 + 1600) = 50 and 50 / 200 =
        // 0.25, which gives -12.04 and appears as -12 in the table.
        fixReflection(bench.device(), 30, -40, 200);
        // The remembered antenna 3 does not exist on a reader with two antennas, so the box has to
        // fall back to the first one.
        Cache::d.setValue("ReaderSettings - CKivVornFrequencySweepMeasurement - Antenna", 3);
        open(bench, SweepTab, [&](WindowDriver& window) {
            QCOMPARE(window.text("antennaComboBox"), "Antenna #1");
            window.select("antennaComboBox", "Antenna #2");
            setRange(window, 865, 867);
            runToEnd(window);
            QCOMPARE(bench.device().workingAntenna(), 2);
            // A point that fails keeps its row, filled with dashes, and the sweep goes on to 867.
            QCOMPARE(tableRows(window), QStringList({"865;-12;30;-40;", "866;--;--;--;", "867;-12;30;-40;"}));
            // The curve leaves the failed point out instead of drawing a value for it.
            QCOMPARE(curvePoints(window, "Channel Q rfp Level (dB)"), QVector<QPointF>({{865, -40}, {867, -40}}));
            QVERIFY(window.pane().endsWith("867000 the values 30, -40 with G=200 --\n-- Measurement ended--"));
            // The last point succeeded, but one failure earlier in the run is enough to keep the
            // pane in the error state.
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(exported(window, "RFP_Results_").startsWith("%PDF"));

            // A G of 0 cannot be divided by, so the point gets dashes although the reader did
            // answer.
            fixReflection(bench.device(), 30, -40, 0);
            runToEnd(window);
            QCOMPARE(tableRows(window).first(), "865;--;--;--;");

            bench.device().refuse(Command::GetSensitivity);
            window.click("startFreqSweepButton");
            // Compares the whole pane, so a start that cannot read the sensitivity must leave
            // nothing of the previous run's text behind.
            QTRY_COMPARE(window.pane(), "-- Could not get Sensitivity --");
        });
        // A new dialog must come up with the antenna and the range that were chosen in the first
        // one.
        open(bench, SweepTab, [](WindowDriver& window) {
            QCOMPARE(window.text("antennaComboBox"), "Antenna #2");
            QCOMPARE(window.value("freqSweepStopSpinBox"), 867);
        });
    }

    void readsTheSameFromOlderFirmware()
    {
        QList<QStringList> tables;
        for (const quint32 revision : {0x0106, 0x0107, 0x0108}) {
            Bench bench(passiveReader().withSoftwareRevision(revision));
            open(bench, SweepTab, [&](WindowDriver& window) {
                setRange(window, 850, 890);
                // One list per revision, holding the RSSI rows followed by the reflected power
                // rows, so one comparison covers both types.
                tables.append(QStringList());
                for (const char* type : {"RSSI", "Reflected Power"}) {
                    window.select("freqSweepComboBox", type);
                    runToEnd(window);
                    tables.last() += tableRows(window);
                    window.saveScreenshot(type);
                }
            });
        }
        // Three empty tables would be equal too, so one known row is checked before the tables are
        // compared with each other.
        QVERIFY(tables[0].contains("867;-42;40;20;"));
        QCOMPARE(tables[1], tables[0]);
        QCOMPARE(tables[2], tables[0]);
    }

    void holdsTheHighestRssiUntilTheReaderIsUnplugged()
    {
        Bench bench;
        SimulatedReader& device = bench.device();
        device.answerAlways(Command::Analyze, hexBytes("0102B0"));
        // With two points per pass, the odd calls measure 865 and the even ones 866. Call 1 fails,
        // call 2 gives the -80 of the second row, and call 4 is the one reading at -60.
        device.addFault(CommandFault::on(Command::Analyze).onCall(1));
        device.addFault(CommandFault::on(Command::Analyze).answer(hexBytes("0102C4")).onCall(4));
        open(bench, SweepTab, [&](WindowDriver& window) {
            setRange(window, 865, 866);
            window.select("freqSweepComboBox", "RSSI");
            window.setChecked("loopBox");
            window.setChecked("maxHoldCheckBox");
            // The start button doubles as the stop button, so this click ends the loop once three
            // passes have been measured. It has to be arranged before runToEnd(), because a
            // looping run does not end by itself.
            window.when([&] { return device.count(Command::Analyze) >= 6; },
                        [&] { window.click("startFreqSweepButton"); });
            runToEnd(window);
            QCOMPARE(tableRows(window).mid(0, 2), QStringList({"865;--;--;--;", "866;-80;2;1;"}));
            // Call 6 reads 866 at -80 again, yet the curve keeps the -60 of call 4. The failed
            // first call at 865 does not count as a maximum.
            QCOMPARE(curvePoints(window, "Max RSSI Value (dBm)"), QVector<QPointF>({{865, -80}, {866, -60}}));

            // The loop box is still set and nobody presses Stop this time, so it is the lost link
            // that ends the run, and the window has to close itself.
            device.addFault(CommandFault::on(Command::Analyze).dropLink().onCall(5));
            runToEnd(window);
            QVERIFY(!window.isOpen());
        });
    }

    // A continuous run ends only by Stop, after the point it is measuring. Until then the button
    // reads "Stop" and takes clicks, which do nothing more.
    void readsStopUntilTheRunHasEnded_data()
    {
        // QFETCH looks the columns up by these names, so a column and the variable in the test
        // must be renamed together.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("continuous");
        QTest::newRow("sweep") << SweepTab << "startFreqSweepButton"
                               << "loopBox";
        QTest::newRow("analyzer") << AnalyzerTab << "startButton"
                                  << "continousCheckBox";
    }

    void readsStopUntilTheRunHasEnded()
    {
        QFETCH(QString, tab);
        QFETCH(QString, button);
        QFETCH(QString, continuous);
        Bench bench;
        open(bench, tab, [&](WindowDriver& window) {
            setRange(window, 865, 867);
            // The analyzer's start button stays disabled until there is a calibration.
            if (tab == AnalyzerTab)
                calibrate(bench, window, false);
            window.setChecked(continuous);
            QCOMPARE(stopTwiceDuringARun(window, button), QStringList({"Stop [stop]", "Stop [stop]"}));
            QCOMPARE(buttonFace(window, button), "Start [start]");
            QVERIFY(window.isEnabled(button));

            // A start left over in the event queue would run inside processEvents() and show up as
            // further readings.
            const int readings = bench.device().count(Command::Analyze);
            QCoreApplication::processEvents();
            QVERIFY(!shown<TabWidget>(window)->isWorking());
            QCOMPARE(bench.device().count(Command::Analyze), readings);
        });
    }

    // A start that comes while the checks of the one before it show their message box starts
    // nothing, and asks nothing.
    void asksOnceWhenTwoStartsFindTheRangeInverted()
    {
        Bench bench;
        open(bench, SweepTab, [&](WindowDriver& window) {
            setRange(window, 867, 866);
            QStringList boxTexts;
            startTwiceQuickly(window, "startFreqSweepButton", boxTexts);
            // Two starts were made, so a second entry in this list would mean that the second one
            // had asked as well.
            QCOMPARE(boxTexts, QStringList({"The start value for the sweep must be lower than the stop value!"}));
            QCOMPARE(buttonFace(window, "startFreqSweepButton"), "Start [start]");
            QVERIFY(!shown<TabWidget>(window)->isWorking());
            // The range is checked before the reader is touched, so not even the antenna has been
            // selected.
            QCOMPARE(bench.device().count(Command::SetWorkingAntenna), 0);
        });
    }

    void metersOneFrequency()
    {
        Bench bench;
        SimulatedReader& device = bench.device();
        fixReflection(device, 0, -128, 1);
        open(bench, MeterTab, [&](WindowDriver& window) {
            const TabWidget* page = shown<TabWidget>(window);
            window.setValue("rfpTestFreqSpinBox", 512.3);
            // The button toggles, so four quick clicks ask for two starts and two stops. The
            // payload list below expects a single measurement to come of them.
            for (int click = 0; click < 4; ++click)
                window.click("rfpStartButton");
            QTRY_VERIFY(!page->isWorking());
            // The frequency travels as a 24-bit number in kHz, so 512.3 MHz becomes 512300.
            QCOMPARE(device.payloads(Command::Analyze), {QkivByteWriter().u8(1).u24(512300).u16(1).bytes()});
            // The magnitude of (0, -128) is 128 and G is 1, so the level is 20 * log10(128) =
            // 42.1442.
            QCOMPARE(window.text("rfpLabel"), "42.1442 dBm");
            QCOMPARE(window.value("rfpBar"), 26);
            QCOMPARE(window.value("rfpSignalIBar"), 128);
            QCOMPARE(window.text("rfpSignalQLabel"), "-128");
            // The vector (0, -128) points straight down. The dial counts from 0 to 360, so -90
            // degrees appears as 270.
            QCOMPARE(shown<QwtDial>(window)->value(), 270);

            device.refuse(Command::Analyze);
            window.click("rfpStartButton");
            QTRY_COMPARE(window.pane(), "-- Could measure reflected power --");
            // The new reading is set before the faults are cleared, so the first measurement that
            // succeeds already sees 3, 4 and 5. Their magnitude of 5 divided by a G of 5 is 1, and
            // that is 0 dB. The meter recovers without a new start.
            fixReflection(device, 3, 4, 5);
            device.clearFaults();
            QTRY_COMPARE(window.pane(), "-- Measured reflected power ( 3, 4 ) --\n"
                                        "Calced 0 with a G of 5 / Showing with offset of 20");
            window.saveScreenshot("meter");

            // Ends the running measurement, so that the next click is a start and sends the new
            // attenuation.
            window.click("rfpStartButton");
            QCOMPARE(buttonFace(window, "rfpStartButton"), "Start [start]");
            window.setValue("attenuationSlider", 2);
            device.refuse(Command::SetAttenuation);
            window.click("rfpStartButton");
            // A refused attenuation does not cancel the run. The meter reports the value still in
            // force and measures with it.
            QTRY_VERIFY(window.pane().contains("Calced"));
            QVERIFY(window.pane().startsWith("-- Could not set Attenuation to 2 steps --\n"
                                             "-- The current Attenuation is 19 steps --"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            // Closing the dialog in the middle of a run must stop the page as well.
            static_cast<QDialog*>(window.window())->reject();
            QVERIFY(!page->isWorking());
        });
    }

    void analyzesWithASavedCalibration()
    {
        // Without the error network the port reads undistorted, so the expected values below can
        // be worked out by hand.
        Bench bench(passiveReader().overSerialPort().with<RfDetectorFeature>(
            [](RfDetectorFeature& detector) { detector.errorNetwork = false; }));
        const QTemporaryDir folder;
        // The file dialog is accepted later with the name it proposes, and this makes it propose
        // one in the temporary folder.
        Export::rememberFolderOf(folder.filePath("any"));
        const auto measure = [&](WindowDriver& window) {
            fixReflection(bench.device(), 30, 40, 200);
            runToEnd(window, "startButton");
            // The reflection 0.3 + 0.4i has magnitude 0.5, hence -6.0206 dB, and the angle
            // atan2(0.4, 0.3) = 0.927295. The impedance is 50 * (1 + r) / (1 - r), which comes to
            // 57.7 + 61.5i.
            const QString values = ";-6.0206;0.927295;0.3 + 0.4i;57.7 + 61.5i;";
            QCOMPARE(tableRows(window), QStringList({"865" + values, "866" + values}));
            QCOMPARE(window.text("marker3FrequencyComboBox"), "866MHz");
            QCOMPARE(window.text("marker3Impedance"), "57.7 + 61.5i");
        };

        open(bench, AnalyzerTab, [&](WindowDriver& window) {
            QVERIFY(!window.isEnabled("startButton"));
            setRange(window, 865, 866);
            ModalAnswers modals;
            modals.expectFileDialogAndAccept();
            calibrate(bench, window, true);
            measure(window);
            // A calibration holds for the settings it was made with, so a new timeout disables the
            // start button again.
            window.setValue("timeoutBox", 2);
            QVERIFY(!window.isEnabled("startButton"));
        });

        const QString file = folder.filePath(QDir(folder.path()).entryList({"NetworkAnalyzer_Calibration_*"}).value(0));
        open(bench, AnalyzerTab, [&](WindowDriver& window) {
            // Differs from the saved range on purpose: the 865 read back below can then come from
            // the file alone.
            setRange(window, 900, 910);
            QCOMPARE(loadCalibration(window, file), "Calibration loaded successfully.");
            QCOMPARE(window.value("freqSweepStartSpinBox"), 865);
            // Keeps the first 28 bytes of a good file. The measure() that follows shows that a
            // rejected file leaves the loaded calibration in place.
            const QString cut = writeFile(folder.filePath("cut.kivcal"), readFile(file).left(28));
            QCOMPARE(loadCalibration(window, cut), "File is not valid. ERR: Vector");
            measure(window);
            QCOMPARE(window.paneState(), StatusPane::Ok);

            bench.device().addFault(reflectionFailsAt(865000));
            runToEnd(window, "startButton");
            // The range has two points, but one row is expected once 865000 kHz fails. The sweep
            // tab lists a row for each point in that case.
            QCOMPARE(tableRows(window).size(), 1);
            QVERIFY(window.pane().contains("-- Could not measure at 865000kHz --"));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void measuresTheLoadAgainAfterBackAndSpreadsTheMarkers()
    {
        Bench bench;
        open(bench, AnalyzerTab, [&](WindowDriver& window) {
            setRange(window, 865, 867);
            inWizard(window, [&](WindowDriver& wizard) {
                const auto* steps = static_cast<QWizard*>(wizard.window());
                connectToPort(bench, PortLoad::Load);
                press(wizard, QWizard::NextButton);
                QCOMPARE(steps->currentPage()->subTitle(), "Measure Short");
                bench.device().clearLog();
                // Going back to the load page measures the load again at once and moves on, so the
                // wizard ends up on "Measure Short" a second time. The three readings are 865, 866
                // and 867, and the load is still on the port for them.
                press(wizard, QWizard::BackButton);
                QCOMPARE(steps->currentPage()->subTitle(), "Measure Short");
                QCOMPARE(bench.device().count(Command::Analyze), 3);
                for (const PortLoad standard : {PortLoad::Short, PortLoad::Open}) {
                    connectToPort(bench, standard);
                    press(wizard, QWizard::NextButton);
                }
                wizard.setChecked("saveBox", false);
                press(wizard, QWizard::FinishButton);
            });
            QCOMPARE(window.text("marker1FrequencyComboBox"), "865MHz");
            QCOMPARE(window.text("marker2FrequencyComboBox"), "866MHz");
            QCOMPARE(window.text("marker3FrequencyComboBox"), "867MHz");
            // A short reflects everything with the sign reversed: the reflection is -1 and its
            // level 20 * log10(1) = 0 dB. Two characters are compared because a small remainder
            // may follow.
            connectToPort(bench, PortLoad::Short);
            runToEnd(window, "startButton");
            QCOMPARE(window.text("marker2Reflection").left(2), "-1");
            QCOMPARE(window.text("marker2AmplitudeLabel"), "0 dB");
            window.showTab("Values");
            window.saveScreenshot("values");
        });
    }

    void findsTheAntennaBehindTheErrorNetworkAndKeepsItsCalibration()
    {
        Bench bench;
        open(bench, AnalyzerTab, [&](WindowDriver& window) {
            setRange(window, 848, 888);
            calibrate(bench, window, false);
            runToEnd(window, "startButton");
            const QStringList rows = tableRows(window);
            // Row 20 is 848 + 20 = 868 MHz. Field 4 holds the impedance, such as "57.7 + 61.5i",
            // and the part before the first space is its real part in ohms.
            const double ohmsAtResonance = rows.value(20).section(';', 4, 4).section(' ', 0, 0).toDouble();
            QVERIFY2(qAbs(ohmsAtResonance - 42) < 1.5, qPrintable(rows.value(20)));
            window.saveScreenshot("amplitude");

            inWizard(window, [&](WindowDriver& wizard) {
                press(wizard, QWizard::NextButton);
                ModalAnswers modals;
                modals.expectBox();
                // The first Next has measured the load, so the fault hits the second standard. It
                // strikes once, which leaves 850 MHz working for the runs that follow.
                bench.device().addFault(reflectionFailsAt(850000).once());
                press(wizard, QWizard::NextButton);
                QVERIFY(modals.last().text.startsWith("An error occured while calibrating."));
                QVERIFY(!wizard.isOpen());
            });
            inWizard(window, [&](WindowDriver& wizard) {
                bench.device().clearLog();
                // The close is queued before Next is pressed, so it arrives while the wizard is
                // measuring. One reading then shows that the wizard stops after the point in hand.
                QMetaObject::invokeMethod(wizard.window(), &QWidget::close, Qt::QueuedConnection);
                press(wizard, QWizard::NextButton);
                QCOMPARE(bench.device().count(Command::Analyze), 1);
            });

            window.showTab("Smith");
            runToEnd(window, "startButton");
            // Neither the failed nor the abandoned calibration may replace the first one, so the
            // antenna gives the same 41 rows as before.
            QCOMPARE(tableRows(window), rows);
            QCOMPARE(curvePoints(window, "Marker").size(), 3);
            QVERIFY(exported(window, "NetworkAnalyzer_", "exportButton").startsWith("%PDF"));
            window.saveScreenshot("smith");

            window.setChecked("continousCheckBox");
            bench.device().clearLog();
            // More readings than rows means that the second pass has begun. Stopping there must
            // still leave a curve with a point for each of the 41 frequencies.
            window.when([&] { return bench.device().count(Command::Analyze) > rows.size(); },
                        [&] { window.click("startButton"); });
            runToEnd(window, "startButton");
            QCOMPARE(curvePoints(window, "Smith", 1).size(), rows.size());

            // Losing the reader has to close the wizard first and then the window that opened it.
            inWizard(window, [&](WindowDriver& wizard) {
                QVERIFY(bench.unplug());
                QVERIFY(!wizard.isOpen());
            });
            QVERIFY(!window.isOpen());
        });
    }
};

VESMIRA_TEST(ReaderMeasurementsTest)
#include "ReaderMeasurementsTest.moc"
