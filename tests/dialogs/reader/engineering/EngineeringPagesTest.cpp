/*
 * Drives the pages of the engineering dialog one by one against a simulated reader. Most tests
 * prepare the device's answers or faults, call run() to open the dialog on a tab, click a button,
 * and then compare three things: the bytes the device received, the text and state of the status
 * pane, and which controls are still enabled. Pages read the device when the dialog opens, so an
 * answer meant for that first read has to be set before run(), and a fault meant for a later step
 * inside the script.
 */
#include "Bench.h"
#include "CKivVornEngineeringDialog.h"
#include "GrantPermissions.h"
#include "ModalScript.h"
#include "QkivBytes.h"
#include "TestRunner.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableView>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using namespace Sim;
using namespace Kiv::VornParameter;

namespace {

// Pages that read their values again after a write add this to the pane, whether the write
// succeeded or not.
const QString Reloaded = "\n-- Reload settings --";

/// The bytes 0, 1, 2 and so on, as the simulated chip's registers hold them.
QByteArray ramp(int length)
{
    QByteArray bytes;
    // As a byte's value equals its position, a cell of the register table tells which bytes of the
    // dump it was made from.
    for (int i = 0; i < length; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Opens a fresh dialog on the bench's reader and runs the script on the given tab. The dialog is
// built before the permissions are granted, because its pages are added as permissions arrive. The
// script runs while exec() is still open, so what it captures by reference must live until run()
// returns.
void run(Bench& bench, const QString& tab, const ModalScript::Script& script)
{
    CKivVornEngineeringDialog dialog;
    grantPermissions({Permissions::READER_LAB_FUNCTIONS, Permissions::READER_HIDDEN_SETTINGS,
                      Permissions::READER_INTERFACE_SETTINGS, Permissions::READER_REFLECTED_POWER_SETTINGS,
                      Permissions::READER_ADVANCED_SETTINGS});
    driveExec(
        dialog, [&] { return dialog.exec(bench.reader()); },
        [&](WindowDriver& window) {
            window.showTab(tab);
            script(window);
        });
}

} // namespace

class EngineeringPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void addsEachPageOnceInTheOrderOfGranting()
    {
        CKivVornEngineeringDialog dialog;
        const auto* tabs = dialog.findChild<QTabWidget*>("tabWidget");
        QCOMPARE(tabs->count(), 0);
        grantPermissions({Permissions::READER_ADVANCED_SETTINGS});
        // The second grant must not add the pages of the first again. Within one grant the order
        // is not that of the list passed in: Hidden Settings is named first here, yet its tab
        // comes after Lab Functions.
        grantPermissions({Permissions::READER_HIDDEN_SETTINGS, Permissions::READER_LAB_FUNCTIONS});
        grantPermissions({Permissions::READER_ENGINEERING});
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles.join('|'), "Experimental|AS399X Register|Lab Functions|Hidden Settings|"
                                   "Frequency Sweep Measurement|Reflected Power Measurement|Network Analyzer");
    }

    void opensOnlyForPassiveReadersWithTheFirmware()
    {
        // The active reader is turned away for its kind, the passive one for its revision. In both
        // cases exec() returns at once, and the count of 0 shows that the attenuation was not even
        // asked for.
        for (const ReaderSpec& spec : {activeReader(), ReaderSpec(passiveReader().withSoftwareRevision(0x10026))}) {
            Bench bench(spec);
            QCOMPARE(CKivVornEngineeringDialog().exec(bench.reader()), QDialog::Rejected);
            QCOMPARE(bench.device().count(Command::GetAttenuation), 0);
        }
        for (const quint32 revision : {0x0027, 0x800A}) {
            Bench bench(passiveReader().withSoftwareRevision(revision));
            run(bench, "Lab Functions", [](WindowDriver& window) { QCOMPARE(window.text("moduleLabel"), "VORN RM1"); });
        }
    }

    void restoresNothingThatThisRunCouldNotRead()
    {
        // One dialog serves both readers. Values it remembers from the earlier run must not be
        // written to the second reader, whose own values could not be read.
        CKivVornEngineeringDialog dialog;
        Bench earlier;
        Bench bench;
        bench.device().answerOnce(Command::GetAttenuation, Status::Refused);
        bench.device().refuse(Command::GetFrequencies);
        for (Bench* each : {&earlier, &bench})
            driveExec(
                dialog, [&] { return dialog.exec(each->reader()); }, [](WindowDriver&) {});
        // Shows that closing normally writes the frequencies back, without which the zeros below
        // would prove nothing.
        QCOMPARE(earlier.device().count(Command::SetFrequencies), 1);
        // The attenuation was refused when read, so it is neither changed on opening nor restored
        // on closing.
        QCOMPARE(bench.device().count(Command::SetAttenuation), 0);
        QCOMPARE(bench.device().count(Command::SetFrequencies), 0);
    }

    void onlyALostReaderClosesItUnderAWorkingPage()
    {
        Bench bench;
        run(bench, "Lab Functions", [&](WindowDriver& window) {
            auto* page = window.find<TabWidget>("CKivVornLabFunctionsClass");
            // A working page locks the whole dialog: Escape and close are ignored, and
            // minAttButton is disabled although it belongs to another page.
            page->setWorking();
            window.pressEscape();
            window.close();
            QVERIFY(window.isOpen());
            QVERIFY(!window.isEnabled("okButton") && !window.isEnabled("minAttButton"));
            page->setIdle();
            QVERIFY(window.isEnabled("okButton") && window.isEnabled("minAttButton"));
            page->setWorking();
            // With the reader gone there is nothing left to wait for, so the dialog closes even
            // though the page is still marked as working.
            QVERIFY(bench.unplug());
            QVERIFY(!window.isOpen());
        });
    }

    void laysOutTheRegisterDump()
    {
        Bench bench;
        run(bench, "AS399X Register", [&](WindowDriver& window) {
            const QAbstractItemModel* table = window.find<QTableView>("registerTableView")->model();
            window.click("readRegisterButton");
            window.saveScreenshot("read");
            QCOMPARE(window.pane(), "-- Read the register from the chip --\nRead: " + ramp(41).toHex());
            QCOMPARE(window.paneState(), StatusPane::Ok);
            QCOMPARE(table->rowCount(), 30);
            QCOMPARE(table->headerData(22, Qt::Vertical), "0x16");
            QCOMPARE(table->index(22, 0).data(), "PLL main (3 bytes deep)");
            // This register is three bytes deep and is stored lowest byte first: the bytes at 28,
            // 29 and 30 are 1c, 1d and 1e, and the cell shows them in reverse. Registers before it
            // are wide too, which is why row 22 begins at byte 28.
            QCOMPARE(table->index(22, 1).data(), "0x1e1d1c");

            // 43 bytes reach one row past the named registers, which end at row 30.
            bench.device().answerParameter(RegisterDump, QByteArray(43, '\xAB'));
            window.click("readRegisterButton");
            QCOMPARE(table->index(31, 0).data(), "Unkown");

            bench.device().refuseParameter(RegisterDump);
            window.click("readRegisterButton");
            QCOMPARE(window.pane(), "-- Could not read register --");
            QCOMPARE(window.paneState(), StatusPane::Error);
            // A failed read has to empty the table, or the rows of the dump before would look like
            // the current ones.
            QCOMPARE(table->rowCount(), 0);
        });
    }

    void laysOutADumpOfAnyLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("lastRow");
        QTest::newRow("empty") << 0 << 0 << "";
        // A row is begun while at least two bytes are left, so a byte that stands alone at the end
        // gives none. That is why 1 byte gives no row, 41 bytes end at the value 0x27 and 42 bytes
        // at 0x28.
        QTest::newRow("one byte") << 1 << 0 << "";
        // Registers 0 to 17 take one byte each, so register 0x12 begins at byte 18 and takes 18,
        // 19 and 20. With one byte less it is shown with the two that are there.
        QTest::newRow("ends in a wide register") << 21 << 19 << "0x12|Test setting|0x141312";
        QTest::newRow("ends inside a wide register") << 20 << 19 << "0x12|Test setting|0x1312";
        QTest::newRow("last register alone") << 41 << 30 << "0x1d|TX length byte1|0x27";
        QTest::newRow("every register") << 42 << 31 << "0x1e|TX length byte2|0x28";
        QTest::newRow("beyond the map") << 45 << 34 << "0x21|Unkown|0x2b";
    }

    void laysOutADumpOfAnyLength()
    {
        QFETCH(int, length);
        QFETCH(int, rows);
        QFETCH(QString, lastRow);
        Bench bench;
        bench.device().answerParameter(RegisterDump, ramp(length));
        run(bench, "AS399X Register", [&](WindowDriver& window) {
            const QAbstractItemModel* table = window.find<QTableView>("registerTableView")->model();
            window.click("readRegisterButton");
            QCOMPARE(table->rowCount(), rows);
            QCOMPARE(table->columnCount(), 2);
            // There is no last row to compare, and rows - 1 would be an invalid index.
            if (rows == 0)
                return;
            const int last = rows - 1;
            QCOMPARE(table->headerData(last, Qt::Vertical).toString() + "|" + table->index(last, 0).data().toString() +
                         "|" + table->index(last, 1).data().toString(),
                     lastRow);
        });
    }

    void switchesInterfaceAndBaudRate()
    {
        Bench bench;
        run(bench, "Interface Settings", [&](WindowDriver& window) {
            window.select("switchCommInterfaceBox", "USART HW Flow Control");
            window.click("switchCommInterfaceButton");
            window.select("switchCommBaudrateBox", "19200");
            window.click("switchCommBaudrateButton");
            // More text follows the first line of the pane, so the beginning alone is compared.
            QVERIFY(window.pane().startsWith("-- Switched Communication Baudrate to 19200 --\n"));
            QCOMPARE(bench.device().storedSettings().hostInterface, 6);
            QCOMPARE(bench.device().storedSettings().baudRate, 19200);
        });
    }

    void roundsTheReflectedPowerThreshold()
    {
        Bench bench;
        run(bench, "Reflected Power Settings", [&](WindowDriver& window) {
            // The device stores a tenth of this value as a whole number: 15 becomes 1, and after
            // the reload the box shows 10.
            window.setValue("rfpMeasurementTimeBox", 15);
            // Sent as signed hundredths: -2040 is F808 in 16 bits. In floating point -20.4 * 100
            // falls just short of -2040, so cutting off the decimals instead of rounding would
            // send -2039.
            window.setValue("rfpThresholdBox", -20.4);
            window.click("rfpSettingsButton");
            QCOMPARE(window.pane(), "-- Set auto rfp data to 1,5,-2040 --");
            QCOMPARE(bench.device().parameter(AutoReflectedPower), hexBytes("01 05 F808"));
            QCOMPARE(window.value("rfpMeasurementTimeBox"), 10);

            bench.device().refuseParameter(AutoReflectedPower);
            // The parameter is now refused for the reload as well, and a page that can't read its
            // values disables its controls.
            window.click("rfpSettingsButton");
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(!window.isEnabled("rfpSettingsButton"));
        });
    }

    // The reload after a write disables the controls if it fails, and adds nothing to the pane.
    void showsOnlyTheWritesLineWhateverTheReflectedPowerReloadGives_data()
    {
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("readBack");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<StatusPane::State>("state");
        const QString set = "-- Set auto rfp data to 10,7,1000 --";
        const QString notSet = "-- Could not set auto rfp data --";
        // Written and read back is missing here because the test above covers it.
        QTest::newRow("written, not read back") << true << false << set << StatusPane::Ok;
        QTest::newRow("refused, read back") << false << true << notSet << StatusPane::Error;
        QTest::newRow("refused, not read back") << false << false << notSet << StatusPane::Error;
    }

    void showsOnlyTheWritesLineWhateverTheReflectedPowerReloadGives()
    {
        QFETCH(bool, written);
        QFETCH(bool, readBack);
        QFETCH(QString, pane);
        QFETCH(StatusPane::State, state);
        Bench bench;
        run(bench, "Reflected Power Settings", [&](WindowDriver& window) {
            // The faults are added after the tab has been shown. The first read has thus
            // succeeded, and the controls are enabled for the click.
            if (!written)
                bench.device().addFault(CommandFault::onParameterWrite(AutoReflectedPower).refuse());
            if (!readBack)
                bench.device().addFault(CommandFault::onParameterRead(AutoReflectedPower).refuse());
            window.setValue("rfpMeasurementCountBox", 7);
            window.click("rfpSettingsButton");
            // The device starts with 0A 05 03E8, that is 10, 5 and 1000. A refused write leaves
            // the 5 in place.
            QCOMPARE(bench.device().parameter(AutoReflectedPower), hexBytes(written ? "0A 07 03E8" : "0A 05 03E8"));
            // The box falls back to 5 in one case, when the write was refused and the reload then
            // brought the old value. If the reload fails as well, the box keeps the 7 that was
            // entered.
            QCOMPARE(window.value("rfpMeasurementCountBox"), written || !readBack ? 7 : 5);
            QCOMPARE(window.pane(), pane);
            QCOMPARE(window.paneState(), state);
            for (const char* control :
                 {"rfpMeasurementTimeBox", "rfpMeasurementCountBox", "rfpThresholdBox", "rfpSettingsButton"})
                QCOMPARE(window.isEnabled(control), readBack);
            window.saveScreenshot();
        });
    }

    void showingTheTabLeavesThePaneAsItIsWhenTheReflectedPowerCannotBeRead()
    {
        Bench bench;
        bench.device().refuseParameter(AutoReflectedPower);
        run(bench, "Lab Functions", [&](WindowDriver& window) {
            // Taken before the tab changes, so that whatever opening the dialog put into the pane
            // doesn't matter.
            const QString pane = window.pane();
            const StatusPane::State state = window.paneState();
            window.showTab("Reflected Power Settings");
            QCOMPARE(window.pane(), pane);
            QCOMPARE(window.paneState(), state);
            QVERIFY(!window.isEnabled("rfpMeasurementTimeBox"));
            QVERIFY(!window.isEnabled("rfpSettingsButton"));
        });
        // A page that could not read the values must not write its defaults to the device.
        QCOMPARE(bench.device().parameterWrites(AutoReflectedPower), {});
    }

    void writesWhatItReadAndKeepsAFailureRed_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("report");
        // The button also names the data row. The report is the middle part of the pane's text,
        // between "Set" and the closing dashes.
        const auto row = [](const char* tab, const char* button, int address, const char* read, const char* written,
                            const char* report) {
            QTest::newRow(button) << tab << button << address << read << written << report;
        };
        const char* hidden = "Hidden Settings";
        // Hex 19 is 25, but the page sends 13, which is 19. In the rows where read and written
        // differ, the page does not send back the bytes as they came; where they are equal, it
        // must leave them alone.
        row(hidden, "minAttButton", MinimumAttenuation, "19", "13", "minimum attenuation to 19");
        // Three signed bytes: FFFF06 is 250 below 1000000 hex, hence -250.
        row(hidden, "freqOffsetButton", FrequencyOffset, "FFFF06", "FFFF06", "frequency offset to -250");
        row(hidden, "defaultFrequencyListButton", DefaultFrequencyList, "09", "09", "default frequency list to 9");
        row(hidden, "defaultModSetButton", DefaultModulatorSettings, "00000006", "00000002",
            "default modulator settings to 00000002");
        row(hidden, "antennaCountButton", AntennaCount, "04", "01", "antenna count to 1");
        const char* experimental = "Experimental";
        row(experimental, "oadButton", OadPinMode, "02", "02", "OAD to 2");
        row(experimental, "setTariButton", Tari, "01 C8 02 03", "01 C8 02 03", "Tari to 1, 200, 2, 3");
        row(experimental, "setLinkFrequencyButton", LinkFrequency, "09", "09", "Link Frequency to 9");
        // The third byte goes from 07 to 01 and the other eight stay. The report lists the bytes
        // in decimal, so 3F appears as 63.
        row(experimental, "setLongPreambleButton", LongPreamble, "01", "01", "Long Preamble to 1");
        row(experimental, "setModulatorSettingsButton", Modulator, "01 00 07 02 00 01 3F 03 00",
            "01 00 01 02 00 01 3F 03 00", "Modulator Settings to 1, 0, 1, 2, 0, 1, 63, 3, 0");
        row(experimental, "setPredistortionDataButton", Predistortion, "05", "00",
            "Predistortion Bit Shift Value to 0");
        row(experimental, "setReadBlockSizeButton", ReadBlockSize, "00", "01", "ReadBlockSize to 1 words");
    }

    void writesWhatItReadAndKeepsAFailureRed()
    {
        QFETCH(QString, tab);
        QFETCH(QString, button);
        QFETCH(int, address);
        QFETCH(QString, read);
        QFETCH(QString, written);
        QFETCH(QString, report);
        Bench bench;
        // Set before run(), because the page fills its controls from this answer and the click
        // then sends what the controls hold.
        bench.device().answerParameter(address, QByteArray::fromHex(read.toLatin1()));
        // A reader takes back what it reports, also a value that the simulated one would refuse.
        bench.device().addFault(CommandFault::onParameterWrite(address).answer(Status::Ok));
        run(bench, tab, [&](WindowDriver& window) {
            window.click(button);
            QCOMPARE(bench.device().parameterWrites(address), {QByteArray::fromHex(written.toLatin1())});
            QCOMPARE(window.pane(), "-- Set " + report + " --" + Reloaded);
            QCOMPARE(window.paneState(), StatusPane::Ok);

            bench.device().addFault(CommandFault::onParameterWrite(address));
            window.click(button);
            // The values are read again after the failed write too. That read succeeds, yet it
            // must not turn the pane back to Ok.
            QVERIFY(window.pane().startsWith("-- Could not set ") && window.pane().endsWith(Reloaded));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void disablesOnlyWhatCouldNotBeRead()
    {
        Bench bench;
        // Ten bytes where the parameter has nine: an answer of the wrong length counts as
        // unreadable, just like a refusal.
        bench.device().answerParameter(Modulator, QByteArray(10, '\0'));
        bench.device().refuseParameter(FrequencyOffset);
        run(bench, "Experimental", [](WindowDriver& window) {
            QVERIFY(!window.isEnabled("modControlGroupBox") && window.isEnabled("readGroupBox"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            // The failed offset disables its own button, while its neighbour on the same page
            // stays usable.
            window.showTab("Hidden Settings");
            QVERIFY(!window.isEnabled("freqOffsetButton") && window.isEnabled("antennaCountButton"));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void plotsOnlyAWholePredistortionTable()
    {
        Bench bench;
        run(bench, "Experimental", [&](WindowDriver& window) {
            const auto* plot = window.find("CKivVornExperimentalSettingsClass")->findChild<QwtPlot*>();
            // The cast relies on the curve being the first item attached to the plot. Another item
            // put before it would make the cast invalid.
            const auto* curve = static_cast<QwtPlotCurve*>(plot->itemList().first());
            window.click("getPredistortionDataButton");
            bench.device().answerParameter(Predistortion, QByteArray(250, '\0'));
            window.click("getPredistortionDataButton");
            QVERIFY(window.pane().contains("\n0 - 250\n"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            // 250 bytes are one short of a whole table, so the curve keeps its earlier points. Had
            // the zeros been plotted, the last sample would be 0 and not 250.
            QCOMPARE(curve->dataSize(), 251);
            QCOMPARE(curve->sample(250), QPointF(250, 250));

            // A longer answer is accepted, but the last four bytes are left out of both the pane
            // and the curve.
            bench.device().answerParameter(Predistortion, QByteArray(255, '\x07'));
            window.click("getPredistortionDataButton");
            QCOMPARE(window.pane(),
                     "-- Get Predistortion Data OK --\n" + QkivGlobal::bytesToString(QByteArray(251, '\x07')));
            QCOMPARE(curve->dataSize(), 251);
            QCOMPARE(curve->sample(250), QPointF(250, 7));
        });
    }

    void switchesOnStepByStepUntilAStepIsRefused_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("report");
        // 0 stands for no refusal; the other rows carry the command as a number. A refused step
        // shows its own line alone, without the lines of the steps that succeeded before it.
        QTest::newRow("none") << 0
                              << "-- Selected Antenna #3 --\n-- Set attenuation to 12 steps --\n"
                                 "-- Set test frequency to 865.70 --\n-- Set antenna power to ON --";
        QTest::newRow("antenna") << int(Command::SetWorkingAntenna) << "-- Could not select Antenna #3 --";
        QTest::newRow("attenuation") << int(Command::SetAttenuation) << "-- Could not set Attenuation to 12 steps --";
        QTest::newRow("frequency") << int(Command::SetFrequencies) << "-- Could not set test frequency to 865.70MHz --";
    }

    void switchesOnStepByStepUntilAStepIsRefused()
    {
        QFETCH(int, refused);
        QFETCH(QString, report);
        Bench bench(passiveReader().withAntennas(4));
        if (refused)
            bench.device().refuse(Command(refused));
        run(bench, "Lab Functions", [&](WindowDriver& window) {
            QCOMPARE(window.find<QComboBox>("antennaComboBox")->count(), 4);
            window.select("antennaComboBox", "Antenna #3");
            window.setValue("waveAttenuationSlider", 12);
            window.setValue("waveFrequencySpinBox", 865.7);
            window.click("waveAntennaPowerButton");
            QCOMPARE(window.pane(), report);
            QCOMPARE(window.paneState(), refused ? StatusPane::Error : StatusPane::Ok);
            // The power is switched on last, so a refusal at an earlier step leaves the field off.
            QCOMPARE(bench.device().antennaPower(), !refused);
            QVERIFY(window.isChecked("waveAntennaPowerButton"));
            // The frequency is locked while the carrier is on. After a refusal it stays open, so
            // that another value can be tried.
            QCOMPARE(window.isEnabled("waveFrequencySpinBox"), bool(refused));
            QCOMPARE(window.text("waveAntennaPowerButton"), refused ? "On" : "OFF");
            if (!refused) {
                QCOMPARE(bench.device().workingAntenna(), 3);
                QCOMPARE(bench.device().settings().frequencies, {865700});
            }
        });
    }

    void switchesOnOnlyAtAnAttenuationThatWasReadOrChosen()
    {
        Bench bench;
        bench.device().refuse(Command::GetAttenuation);
        run(bench, "Lab Functions", [&](WindowDriver& window) {
            QCOMPARE(window.text("waveAttenuationLabel"), "unread");
            QVERIFY(window.pane().endsWith("-- Could not read the attenuation --"));
            QCOMPARE(window.paneState(), StatusPane::Error);

            window.click("waveAntennaPowerButton");
            // Without a known attenuation the click stops before it sends one, and the button goes
            // back to unchecked.
            QCOMPARE(window.pane(), "-- The attenuation could not be read: choose one --");
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(!window.isChecked("waveAntennaPowerButton"));
            QVERIFY(!bench.device().antennaPower());
            QCOMPARE(bench.device().count(Command::SetAttenuation), 0);

            // Moving the slider counts as choosing, so the same click now works although the
            // device still refuses to be read.
            window.setValue("waveAttenuationSlider", 7);
            QCOMPARE(window.text("waveAttenuationLabel"), "7 steps");
            window.click("waveAntennaPowerButton");
            QVERIFY(bench.device().antennaPower());
            QCOMPARE(bench.device().settings().attenuation, 7);
        });
    }

    void aRefusedSwitchSetsTheButtonBackAndNothingElse()
    {
        Bench bench;
        run(bench, "Lab Functions", [&](WindowDriver& window) {
            // The first pass starts with the field off and ends with it on, the second goes the
            // other way. After the loop the field is off again, which the last part needs.
            for (const bool wasOn : {false, true}) {
                bench.device().answerOnce(Command::SetAntennaPower, Status::Refused);
                // Clearing the log makes the count below refer to this click alone: the switch is
                // tried once and not repeated.
                bench.device().clearLog();
                window.click("waveAntennaPowerButton");
                QCOMPARE(bench.device().count(Command::SetAntennaPower), 1);
                QCOMPARE(window.pane(), "-- Could not set antenna power --");
                QCOMPARE(window.isChecked("waveAntennaPowerButton"), wasOn);
                // The refusal was for one answer, so the same click now succeeds. It shows that
                // the button was set back properly and still asks for the opposite state.
                window.click("waveAntennaPowerButton");
                QCOMPARE(bench.device().antennaPower(), !wasOn);
                QCOMPARE(window.isEnabled("waveFrequencySpinBox"), wasOn);
            }
            bench.device().refuse(Command::SetAttenuation);
            window.click("waveAntennaPowerButton");
            QCOMPARE(window.pane(), "-- Could not set Attenuation to 19 steps --");
            QVERIFY(!bench.device().antennaPower());
        });
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its generated code has to be included here as
// a .moc; without it the test would not link.
VESMIRA_TEST(EngineeringPagesTest)
#include "EngineeringPagesTest.moc"
