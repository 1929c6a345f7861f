/*
 * Runs the tag engineering dialog against a simulated reader whose first tag has a known range, so
 * that the expected results can be worked out by hand. The tests cover minimum power, the map of
 * read counts over power, and read timing. They also check how runs stop, how failures are shown
 * and what is restored when the dialog closes. Most tests reach the dialog through open(), but the
 * first goes through the whole program, from a scan to the menu entry. A script sets ranges, runs
 * the page and compares tables with the commands the device received.
 */
#include "CGen2TagEngineeringDialog.h"
#include "GrantPermissions.h"
#include "InventoryFeature.h"
#include "MeasurementTestSupport.h"
#include "Program.h"
#include "Reader.h"
#include "TestRunner.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <qwt_matrix_raster_data.h>
#include <qwt_plot_spectrogram.h>

using namespace Sim;

namespace {

/// The first tag answers while the attenuation is at most 12 - |f - 866 MHz|; the second always.
ReaderSpec readerWithTunedTag()
{
    SimulatedTag tuned = plainTag().withId(hexBytes("CAFE0001")).withMemory(Bank::User, hexBytes("ABCD1234"));
    tuned.reach.maxAttenuation = 12;
    // The limits this gives are the ones the tests expect: 12 steps at 866 MHz, 11 at 865 and 867,
    // and 10 at 864 and 868.
    tuned.reach.lossPerMhz = 1;
    return passiveReader()
        .withAntennas(2)
        .withReadRate(2000)
        .withTags({tuned, plainTag()})
        .withSettings([](DeviceSettings& settings) { settings.attenuation = 3; });
}

// Works on antenna 2. The dialog adds its pages when the permission signal arrives, so the signal
// must be emitted before a script can look for a tab.
void open(Bench& bench, const ModalScript::Script& script)
{
    CGen2TagEngineeringDialog dialog;
    grantPermissions({Permissions::READER_ENGINEERING});
    emit Permissions::d->permissionsChanged();
    driveExec(
        dialog, [&] { return dialog.exec(bench.reader(), bench.tagId(), 2); }, script);
}

// The direction of the attenuation depends on the page. Minimum power starts high and comes down,
// as in 13 to 0, while the read count map goes up, as in 11 to 13.
void setRanges(WindowDriver& window, double startMhz, double stopMhz, int startSteps, int stopSteps)
{
    constexpr int ListeningMs = 120; // long enough for a read on a busy machine
    window.setValue("startFrequencyBox", startMhz);
    window.setValue("stopFrequencyBox", stopMhz);
    window.setValue("startAttenuationBox", startSteps);
    window.setValue("stopAttenuationBox", stopSteps);
    window.setValue("timeoutAttenuationBox", ListeningMs);
}

} // namespace

class TagMeasurementsTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheMinimumPowerAndLeavesTheReaderAsItWas()
    {
        SimulatedReader device(readerWithTunedTag().withReadRate(400));
        fixReflection(device, 30, -40, 200);
        // Taken before the program attaches to the reader, so the comparison at the end also
        // covers what the scan and the dialog have changed.
        const DeviceSettings before = device.settings();
        const QString tagId = device.tag().idText();
        Program program;
        grantPermissions({Permissions::READER_ENGINEERING});
        program.attach(device);
        QSignalSpy reads(program.readerOf(device), &Reader::tagEvent);
        program.scanUntilShown(tagId);
        // A read of this scan that is still on its way would count for the first point.
        QTRY_COMPARE(reads.size(), device.readsSent());

        const auto choose = [&] { program.chooseFromMenu(tagId, "Engineering Mode"); };
        driveDialog<CGen2TagEngineeringDialog>(choose, [&](WindowDriver& window) {
            QCOMPARE(window.text("tagIdEdit"), tagId);
            // While the dialog is open the reader is held to one antenna. The former sequence has
            // to be back at the end.
            QCOMPARE(device.settings().antennaSequence.size(), 1);
            // The attenuation comes down from 13, so the first read happens at the highest value
            // that still reaches the tag, which is the lowest power. At 864 MHz that is 12 - 2 =
            // 10.
            setRanges(window, 864, 868, 13, 0);
            window.setChecked("refelectedPowerBox");
            runToEnd(window);
            QCOMPARE(window.pane(), "-- Measurement ended--");
            QCOMPARE(window.paneState(), StatusPane::Ok);
            window.saveScreenshot("minimum");
            window.showTab("Values");
            QCOMPARE(exported(window, "MinPower_" + tagId + "_Results_"),
                     "Frequency (MHz);Max Attenuation (steps);Reflected Power (dBm);\n"
                     "864;10;-12;\n865;11;-12;\n866;12;-12;\n867;11;-12;\n868;10;-12;\n");
            window.click("okButton");
        });
        // Lets the outstanding jobs finish before the settings are compared.
        program.finishJobs();

        QCOMPARE(device.settings().attenuation, before.attenuation);
        QCOMPARE(device.settings().frequencies, before.frequencies);
        QCOMPARE(device.settings().antennaSequence, before.antennaSequence);
        // A tag that was not there before must turn up in a normal scan, which shows that the
        // reader is no longer tied to the measured tag.
        device.addTag(plainTag().withId(hexBytes("BEEF0002")));
        program.scanUntilShown("BE-EF-00-02");
    }

    void showsWhatCouldNotBeMeasuredAndRestoresOnlyWhatWasRead()
    {
        Bench bench(readerWithTunedTag());
        bench.device().refuse(Command::GetAttenuation);
        // The first call sets 866 MHz, so it is 867 that cannot be set.
        bench.device().addFault(CommandFault::on(Command::SetFrequencies).onCall(2));
        bench.device().addFault(reflectionFailsAt(866000));
        fixReflection(bench.device(), 0, 0, 20);
        open(bench, [&](WindowDriver& window) {
            // The device stands at 3 steps, but that cannot be read here, and the box then shows
            // 19.
            QCOMPARE(window.value("startAttenuationBox"), 19);
            setRanges(window, 866, 867, 12, 12);
            window.setChecked("refelectedPowerBox");
            runToEnd(window);
            // The two halves of a row fail independently. At 866 the tag is read but the
            // reflection fails, and at 867 it is the other way round. Readings of 0 and 0 have no
            // logarithm, yet the row shows -32, the level of a magnitude of 0.5: 20 * log10(0.5 /
            // 20) = -32.04.
            QCOMPARE(tableRows(window), QStringList({"866;12;--;", "867;--;-32;"}));
            QCOMPARE(curvePoints(window, "Reflected Power (dBm)").size(), 1);
            // The curve marks a frequency without a read by -1, where the table shows dashes.
            QCOMPARE(curvePoints(window, "First Read @ Attenuation (steps)").last(), QPointF(867, -1));
            QVERIFY(window.pane().contains("Could not set frequency to 867000kHz"));
            QVERIFY(window.pane().contains("-- Could not measure at 866000kHz --"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            // Last step of the script, so the log checked below holds just what closing the dialog
            // sends.
            bench.device().clearLog();
        });
        // There is no SetAttenuation in this list: the old value was never read, so there is
        // nothing to restore it to.
        QCOMPARE(bench.device().commands(), QList({Command::SetFrequencies, Command::SetAntennaSequence}));
    }

    void mapsTheReadsOfItsOwnTag()
    {
        Bench bench(readerWithTunedTag().withReadLimit(2));
        open(bench, [&](WindowDriver& window) {
            window.showTab("Power vs. Read Count Measurement");
            QCOMPARE(window.value("startAttenuationBox"), 9);
            setRanges(window, 866, 867, 11, 13);
            runToEnd(window);
            // The columns are 11, 12 and 13 steps. The tag reaches 12 at 866 MHz and 11 at 867.
            // The second tag answers at every point, and the zeros show that its reads are not
            // counted.
            QCOMPARE(tableRows(window), QStringList({"866;1;1;0;", "867;1;0;0;"}));
            // The last byte is the listening time that setRanges() entered.
            QVERIFY(bench.device().payloads(Command::StartInventory).last().endsWith(char(120)));
            QVERIFY(exported(window, "PowerVsReadCount_" + bench.tagId() + "_Results_").startsWith("%PDF"));
            window.saveScreenshot("map");

            setRanges(window, 866, 866, 12, 12);
            // Changing the range clears the old results before a new run starts.
            QCOMPARE(tableRows(window), QStringList());
            runToEnd(window);
            QCOMPARE(tableRows(window), QStringList({"866;1;"}));

            ModalAnswers modals;
            modals.expectBox();
            // Puts the stop at 11, below the start at 12. Equal limits were accepted just before,
            // so it takes a stop below the start to bring up the box.
            window.setValue("stopAttenuationBox", 11);
            window.click("startFreqSweepButton");
            QTRY_VERIFY(modals.allAnswered());
            QVERIFY(modals.last().text.startsWith("The start attenuation value for the sweep must be lower"));
        });
    }

    // The reads of each point reach the window only after the reader has been told to stop.
    void countsLateReadsAtTheirOwnPoint_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("startSteps");
        QTest::addColumn<int>("stopSteps");
        QTest::addColumn<QStringList>("rows");
        // A read credited to the point after its own would move the ones to the right, for example
        // 867;0;1;0; instead of 867;1;0;0;.
        QTest::newRow("power vs. read count")
            << "Power vs. Read Count Measurement" << 11 << 13 << QStringList({"866;1;1;0;", "867;1;0;0;"});
        // The last field is dashes because the reflected power is not switched on in this test.
        QTest::newRow("minimum power") << "Minimum Power Measurement" << 13 << 0
                                       << QStringList({"866;12;--;", "867;11;--;"});
    }

    void countsLateReadsAtTheirOwnPoint()
    {
        QFETCH(QString, tab);
        QFETCH(int, startSteps);
        QFETCH(int, stopSteps);
        QFETCH(QStringList, rows);
        Bench bench(readerWithTunedTag().withReadLimit(2).with<InventoryFeature>(
            [](InventoryFeature& inventory) { inventory.holdsReadsUntilStopped = true; }));
        open(bench, [&](WindowDriver& window) {
            window.showTab(tab);
            setRanges(window, 866, 867, startSteps, stopSteps);
            runToEnd(window);
            window.showTab("Values");
            QCOMPARE(tableRows(window), rows);
        });
    }

    void mapsEachCountAtOnceAndStopsWithinAPoint()
    {
        Bench bench(readerWithTunedTag().withReadLimit(2));
        open(bench, [&](WindowDriver& window) {
            window.showTab("Power vs. Read Count Measurement");
            // Two frequencies with 14 attenuations each make 28 points, enough to stop in the
            // middle.
            setRanges(window, 866, 867, 0, 13);
            int stoppedAt = 0;
            // One step of progress means that the first point is done, so its count must already
            // be in the map while the run goes on.
            window.when([&] { return int(window.value("progressBar")) >= 1; },
                        [&] {
                            const auto* spectrogram = static_cast<const QwtPlotSpectrogram*>(
                                shown<QwtPlot>(window)->itemList(QwtPlotItem::Rtti_PlotSpectrogram).value(0));
                            const auto* counts = dynamic_cast<const QwtMatrixRasterData*>(spectrogram->data());
                            // A failed check returns from this lambda alone. The stop click is
                            // then skipped, and stoppedAt keeps its 0.
                            QVERIFY(counts);
                            QCOMPARE(counts->valueMatrix().value(0), 1.0);
                            // NaN marks a point that has not been measured, as distinct from one
                            // measured with 0 reads.
                            QVERIFY(qIsNaN(counts->valueMatrix().last()));

                            stoppedAt = int(window.value("progressBar"));
                            window.click("startFreqSweepButton");
                            QCOMPARE(buttonFace(window, "startFreqSweepButton"), "Stop [stop]");
                            QVERIFY(window.isEnabled("startFreqSweepButton"));
                        });
            runToEnd(window);
            QVERIFY(stoppedAt > 0);
            // When the stop is clicked the next point may already be under way, so one inventory
            // more than the progress is allowed.
            QVERIFY(bench.device().count(Command::StartInventory) <= stoppedAt + 1);
            // The stop falls among the 14 attenuations of 866 MHz, and a frequency left unfinished
            // gets no row.
            QCOMPARE(tableRows(window), QStringList());
            QCOMPARE(window.text("startFreqSweepButton"), "Start");
            QVERIFY(window.isEnabled("startFreqSweepButton"));
        });
    }

    // A stop takes effect between two steps. Until then the button reads "Stop" and takes clicks,
    // which do nothing more; then it reads "Start", and no second run follows.
    void readsStopUntilTheRunHasEnded_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("minimum") << "Minimum Power Measurement";
        QTest::newRow("map") << "Power vs. Read Count Measurement";
        QTest::newRow("performance") << "Tag Read Performance Test";
    }

    void readsStopUntilTheRunHasEnded()
    {
        QFETCH(QString, tab);
        constexpr int Frequencies = 15;
        Bench bench(readerWithTunedTag());
        open(bench, [&](WindowDriver& window) {
            window.showTab(tab);
            // The read count box shows on the performance page and not on the other two, so it
            // tells which kind of run to set up.
            if (window.isVisible("readCountSpinBox"))
                window.setValue("readCountSpinBox", 0); // reads until stopped
            else
                setRanges(window, 866, 866 + Frequencies - 1, 12, 12);
            QCOMPARE(stopTwiceDuringARun(window, "startFreqSweepButton"), QStringList({"Stop [stop]", "Stop [stop]"}));
            QCOMPARE(buttonFace(window, "startFreqSweepButton"), "Start [start]");
            QVERIFY(window.isEnabled("startFreqSweepButton"));
            // A full sweep would give 15 rows, so fewer prove that the stop cut the run short.
            QVERIFY(tableRows(window).size() < Frequencies);

            // Compares the number of commands of every kind, so a second run would be noticed
            // whatever it sends first.
            const int commands = bench.device().commands().size();
            QCoreApplication::processEvents();
            QVERIFY(!shown<TabWidget>(window)->isWorking());
            QCOMPARE(bench.device().commands().size(), commands);
        });
    }

    // A start that comes while the checks of the one before it show their message box starts
    // nothing, and asks nothing.
    void asksOnceWhenTwoStartsFindTheRangeInverted_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("minimum") << "Minimum Power Measurement";
        QTest::newRow("map") << "Power vs. Read Count Measurement";
    }

    void asksOnceWhenTwoStartsFindTheRangeInverted()
    {
        QFETCH(QString, tab);
        Bench bench(readerWithTunedTag());
        open(bench, [&](WindowDriver& window) {
            window.showTab(tab);
            setRanges(window, 867, 866, 12, 12);
            QStringList boxTexts;
            startTwiceQuickly(window, "startFreqSweepButton", boxTexts);
            QCOMPARE(
                boxTexts,
                QStringList({"The start frequency value for the sweep must be lower than the stop frequency value!"}));
            QCOMPARE(buttonFace(window, "startFreqSweepButton"), "Start [start]");
            QVERIFY(!shown<TabWidget>(window)->isWorking());
            // The range is checked before the first inventory, so the reader has not been asked to
            // look for tags.
            QCOMPARE(bench.device().count(Command::StartInventory), 0);
        });
    }

    void addsItsPagesOnceAndLeavesTheAntennasOfAnyAntenna()
    {
        Bench bench(readerWithTunedTag());
        const QStringList pages = {"Minimum Power Measurement", "Power vs. Read Count Measurement",
                                   "Tag Read Performance Test"};
        const auto tabsOf = [](const WindowDriver& window) {
            QStringList titles;
            const auto* tabs = window.window()->findChild<QTabWidget*>("tabWidget");
            for (int i = 0; i < tabs->count(); ++i)
                titles.append(tabs->tabText(i));
            return titles;
        };
        // One dialog is executed for two tags in turn, which would show pages being added again on
        // the second use.
        CGen2TagEngineeringDialog dialog;
        for (int tag = 0; tag < 2; ++tag) {
            bench.device().clearLog();
            driveExec(
                dialog, [&] { return dialog.exec(bench.reader(), bench.tagId(tag), 0); },
                [&](WindowDriver& window) {
                    QCOMPARE(window.text("tagIdEdit"), bench.tagId(tag));
                    // The dialog starts without the permission and so without pages. On the second
                    // pass the permission is already granted.
                    if (tag == 0) {
                        QCOMPARE(tabsOf(window), QStringList());
                        grantPermissions({Permissions::READER_ENGINEERING});
                        emit Permissions::d->permissionsChanged();
                    }
                    // A repeated signal must not add the pages a second time.
                    emit Permissions::d->permissionsChanged();
                    QCOMPARE(tabsOf(window), pages);
                    window.click("okButton");
                });
            // Antenna 0 was passed to exec() and stands for any antenna, so the reader's own
            // choice of antennas has to be left alone.
            for (const Command command : {Command::SetWorkingAntenna, Command::SetAntennaSequence})
                QCOMPARE(bench.device().count(command), 0);
        }
    }

    void refusesEscapeDuringARunButClosesWhenTheReaderIsLost_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("minimum") << "Minimum Power Measurement";
        QTest::newRow("map") << "Power vs. Read Count Measurement";
        QTest::newRow("performance") << "Tag Read Performance Test";
    }

    void refusesEscapeDuringARunButClosesWhenTheReaderIsLost()
    {
        QFETCH(QString, tab);
        Bench bench(readerWithTunedTag());
        open(bench, [&](WindowDriver& window) {
            window.showTab(tab);
            // A count of 0 reads until stopped, so the run is sure to be still going when the link
            // drops. The other pages run with the ranges they come up with.
            if (window.isVisible("readCountSpinBox"))
                window.setValue("readCountSpinBox", 0);
            // The action waits until the page is working, because Escape has to be refused during
            // a run and not before it.
            window.when([page = shown<TabWidget>(window)] { return page->isWorking(); },
                        [&] {
                            window.pressEscape();
                            QVERIFY(window.isOpen());
                            // OK is blocked as well, so the user cannot close the dialog by either
                            // way while it measures.
                            QVERIFY(!window.isEnabled("okButton"));
                            bench.device().dropLink();
                        });
            runToEnd(window);
            QTRY_VERIFY(!window.isOpen());
            // The window is closed but not destroyed: the dialog is a local variable of open(), so
            // its button can still be read.
            QCOMPARE(buttonFace(window, "startFreqSweepButton"), "Start [start]");
            QVERIFY(window.isEnabled("startFreqSweepButton"));
        });
    }

    void timesReadsByIdAndByHandle()
    {
        Bench bench(readerWithTunedTag());
        SimulatedReader& device = bench.device();
        open(bench, [&](WindowDriver& window) {
            window.showTab("Tag Read Performance Test");
            QVERIFY(!window.isEnabled("exportSweepButton"));
            QCOMPARE(window.text("attenuationLabel"), "3 steps");
            window.select("memBankBox", "User");
            // The user memory holds the words ABCD and 1234, so address 1 yields the 1234 seen in
            // the rows below.
            window.setValue("wordAddressBox", 1);
            window.setValue("readCountSpinBox", 3);
            window.setValue("attenuationSlider", 5);
            // Each answer comes 25 ms late, which gives the average a floor. The check below asks
            // for 20 and so leaves some room for the clock.
            device.addFault(CommandFault::on(Command::ReadTag).answerLate(25));
            runToEnd(window);
            QCOMPARE(device.settings().attenuation, 5);
            QCOMPARE(device.count(Command::ReadTag), 3);
            const double averageMs = window.text("averageTimeLineEdit").section(' ', 0, 0).toDouble();
            const double bitsPerSecond = window.text("timePerWordLineEdit").section(' ', 0, 0).toDouble();
            QVERIFY(averageMs >= 20);
            // One word has 16 bits, so the rate is 16 * 1000 / averageMs. An average of 25 ms
            // gives 640 bits per second.
            QVERIFY(qAbs(bitsPerSecond - 16000 / averageMs) < 0.1);

            window.select("modeComboBox", "Handle Based Power");
            device.addFault(CommandFault::on(Command::ReadByHandle).onCall(2));
            runToEnd(window);
            // The times differ from run to run and are cut out before the rows are compared. The
            // failed second read keeps its row but has no data.
            QCOMPARE(tableRows(window).replaceInStrings(QRegExp("\\d+ ms;"), ""),
                     QStringList({"#1;OK;1234;", "#2;ERROR;;", "#3;OK;1234;"}));
            QCOMPARE(window.text("okCountLineEdit") + '/' + window.text("errorCountLineEdit"), "2/1");
            QCOMPARE(window.paneState(), StatusPane::Error);
            QCOMPARE(device.count(Command::CustomTagCommand), 2);
            // The power must be off again after a run by handle, even when one of its reads
            // failed. The same is checked below for a run that got no handle.
            QVERIFY(!device.antennaPower());
            QVERIFY(exported(window, "ReadTest_" + bench.tagId() + "_Results_").startsWith("Nr;Result;Time;Data;"));
            window.saveScreenshot("performance");

            device.setTagPresent(false);
            runToEnd(window);
            QCOMPARE(window.pane(), "-- Could not get handle --");
            // The rows of the previous run must be gone, although this one ended before its first
            // read.
            QCOMPARE(tableRows(window), QStringList());
            QVERIFY(!device.antennaPower());

            // A tag that does not answer is a result.
            window.select("modeComboBox", "ID Based");
            runToEnd(window);
            // Three errors are counted, yet the pane stays Ok. In the run by handle it was a
            // failing command that turned it to Error.
            QCOMPARE(window.text("errorCountLineEdit"), "3");
            QCOMPARE(window.paneState(), StatusPane::Ok);
        });
    }
};

VESMIRA_TEST(TagMeasurementsTest)
#include "TagMeasurementsTest.moc"
