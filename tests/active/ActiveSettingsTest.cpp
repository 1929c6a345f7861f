/*
 * Drives the reader settings dialog through reading, editing, writing, storing and leaving, and
 * compares the simulated reader with what the dialog reports. Faults and refusals placed before
 * open() strike the reads made on opening, while those placed inside a script strike later writes.
 * The tests hold the dialog to two rules: a value that was not read or not edited is not
 * overwritten, and an error stays visible although later steps succeed. The reboot test runs a
 * Program, because the dialog has to come back after its first run has ended.
 */
#include "ActiveBench.h"
#include "CKivTeskDialog.h"
#include "Program.h"
#include "TestRunner.h"

#include <QSignalSpy>

using namespace Sim;
namespace Parameter = Kiv::TeskParameter;
using Sequence = QList<QPair<quint8, quint32>>;

class ActiveSettingsTest : public QObject
{
    Q_OBJECT

    using SettingsBench = ActiveBench<CKivTeskDialog>;

    // The sequence is deliberately not in numerical order and leaves out antennas 1 and 4, so that
    // tests can add an antenna and see whether the order of the others survives.
    static ReaderSpec fourAntennas()
    {
        return activeReader().withType(TeskRm2Type).withAntennas(4).withSettings([](DeviceSettings& settings) {
            settings.antennaSequence = {{3, 500}, {2, 100}};
        });
    }

private slots:
    void writesAntennasAndRadioSettings()
    {
        SettingsBench bench(fourAntennas());
        bench.open([&](WindowDriver& window) {
            QCOMPARE(window.text("moduleLabel"), "TESK RM2");
            QVERIFY(window.pane().startsWith("OK:  Read DIFS interval"));
            QCOMPARE(window.paneState(), StatusPane::Ok);
            window.saveScreenshot("application");

            window.showTab("Antenna");
            // The answer must be queued before the click, because the click opens a modal input
            // that waits for it.
            bench.modals.expectInput(2000);
            window.click("antenna1CheckBox");
            QCOMPARE(bench.modals.last().title, "Activate Antenna #1");
            QTRY_VERIFY(window.isEnabled("antenna1TimeSpinBox"));
            // Cancelling the input for the time must take the tick away again, and antenna 4 must
            // be missing from the sequence below.
            bench.modals.expectInputAndCancel();
            window.click("antenna4CheckBox");
            QTRY_VERIFY(!window.isChecked("antenna4CheckBox"));
            window.type("antenna3TimeSpinBox", "1500");
            window.click("setAntennaSequenceButton");
            // Antenna 1 comes first with the 2000 entered, antenna 3 has its time changed from 500
            // to 1500 and still precedes antenna 2, which keeps its 100.
            QCOMPARE(bench.device().settings().antennaSequence, (Sequence{{1, 2000}, {3, 1500}, {2, 100}}));
            QCOMPARE(window.pane(), "-- Antenna Sequence set --");
            window.saveScreenshot("antenna");

            window.showTab("RF Settings");
            window.setValue("difsSpinBox", 12);
            window.setValue("frequencyDoubleSpinBox", 869.525);
            window.setValue("attenuationSlider", 10);
            // The slider here carries the reader's own steps, so 10 is also what the device holds
            // afterwards.
            QCOMPARE(window.text("attenuationValueLabel"), "10 steps");
            window.click("setRfSettingsButton");
            QCOMPARE(bench.device().parameter(Parameter::DifsInterval), hexBytes("000C"));
            QCOMPARE(bench.device().settings().frequencies, QList<quint32>{869525});
            QCOMPARE(bench.device().settings().attenuation, 10);
            // An exact count, so a setting that is skipped or reported twice is noticed even when
            // the pane's state is Ok.
            QCOMPARE(window.pane().count("OK:  "), 12);
            QCOMPARE(window.paneState(), StatusPane::Ok);
        });
    }

    void writesNameRssiAndPins()
    {
        SettingsBench bench;
        bench.open([&](WindowDriver& window) {
            // The default reader is not the four-antenna one, and its antenna tab stays locked.
            QVERIFY(!window.isEnabled("antennaTab"));
            window.type("readerNameLineEdit", "Gate");
            window.click("setReaderNameButton");
            QCOMPARE(bench.device().identity().name, "Gate");
            // The refusal is set up after opening, so it meets the write and the message names the
            // state that was asked for, Off.
            bench.device().refuseParameter(Parameter::SendRssi);
            window.setChecked("sendRSSIBox", false);
            window.click("setSendRSSIButton");
            QCOMPARE(window.pane(), "-- Could not turn RSSI Off --");
            QCOMPARE(window.paneState(), StatusPane::Error);
            // Unlike the RSSI box, this one takes effect at once, with no button to press.
            window.setChecked("sendAcknowledgeCheckBox");
            QVERIFY(bench.active()->acknowledgeTags());

            window.showTab("GPIO");
            window.setChecked("gpio3LevelBox");
            QCOMPARE(window.pane(), "-- Set GPIO mask 0x08 --");
            // Pin 3 is bit 3 of the mask: 1 << 3 = 0x08.
            QCOMPARE(bench.device().gpioLevels(), 0x08U);
        });
    }

    void leavesAloneWhatWasNotReadOrIsLargerThanUsual()
    {
        // 0x0096 is a DIFS interval of 150. Together with two frequencies, an unreadable SIFS
        // interval and a refused antenna sequence, it gives the dialog four things it cannot
        // simply write back from its widgets.
        SettingsBench bench(fourAntennas().withParameter(Parameter::DifsInterval, hexBytes("0096")));
        bench.device().changeSettings([](DeviceSettings& settings) { settings.frequencies = {865700, 866300}; });
        bench.device().addFault(CommandFault::onParameterRead(Parameter::SifsInterval));
        bench.device().refuse(Command::GetAntennaSequence);
        bench.open([&](WindowDriver& window) {
            QVERIFY(window.pane().contains("-- Could not read Antenna Sequence  --"));
            QVERIFY(window.pane().contains("ERR: Could not read frequency"));
            window.showTab("Antenna");
            window.click("setAntennaSequenceButton");
            // An unread sequence must not be replaced by the empty one in the dialog, even when
            // the user presses the button.
            QCOMPARE(bench.device().count(Command::SetAntennaSequence), 0);
            QCOMPARE(window.paneState(), StatusPane::Error);

            window.showTab("RF Settings");
            // The box has room for one frequency and shows the first. Setting the unedited page
            // must still leave both in the reader.
            QCOMPARE(window.value("frequencyDoubleSpinBox"), 865.7);
            window.click("setRfSettingsButton");
            QCOMPARE(bench.device().parameter(Parameter::DifsInterval), hexBytes("0096"));
            QVERIFY(bench.device().parameterWrites(Parameter::SifsInterval).isEmpty());
            QCOMPARE(bench.device().settings().frequencies.size(), 2);

            // An edit lifts the protection: the user has now chosen a value, so it is sent
            // although the old one was never read.
            window.setValue("sifsSpinBox", 7);
            window.click("setRfSettingsButton");
            QCOMPARE(bench.device().parameter(Parameter::SifsInterval), hexBytes("0007"));
        });
    }

    void aFailedWriteStaysRedAfterTheReadBack()
    {
        SettingsBench bench;
        // Writing the retries fails, yet the read-back after it succeeds down to its last line.
        // The state must come from the whole run and not from that line.
        bench.device().addFault(CommandFault::onParameterWrite(Parameter::MaxTxRetries));
        bench.open([&](WindowDriver& window) {
            window.showTab("RF Settings");
            window.click("setRfSettingsButton");
            QVERIFY(window.pane().contains("ERR: Could not max retries"));
            QVERIFY(window.pane().endsWith("OK:  Read attenuation"));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void followsTheFirmware_data()
    {
        QTest::addColumn<quint32>("revision");
        QTest::addColumn<bool>("hasRadioAndPins");
        QTest::addColumn<bool>("hasFrequency");
        QTest::newRow("5") << 5U << false << false;
        // 0x8015 is 0x8000 + 21. Compared as a plain number it would be far above 22 and seem to
        // have the frequency command, so this row demands that the high bit is left out of the
        // comparison.
        QTest::newRow("test build of 21") << 0x8015U << true << false;
        QTest::newRow("22") << 22U << true << true;
    }

    void followsTheFirmware()
    {
        QFETCH(quint32, revision);
        SettingsBench bench(activeReader().withSoftwareRevision(revision));
        bench.open([&](WindowDriver& window) {
            QTEST(window.isEnabled("difsSpinBox"), "hasRadioAndPins");
            QTEST(window.isEnabled("gpioTab"), "hasRadioAndPins");
            // Counts commands instead of looking at a widget: firmware without the command must
            // not even be asked.
            QTEST(bench.device().count(Command::GetFrequencies) > 0, "hasFrequency");
        });
    }

    void storesAndRestoresWithoutWritingOrReadingAgain()
    {
        SettingsBench bench(fourAntennas());
        // The first store fails and the second succeeds, so one script sees both messages and the
        // pane's return from Error to Ok.
        bench.device().addFault(CommandFault::on(Command::SaveSettings).once());
        // Noted before the dialog runs, to be compared with the job's argument after it has
        // closed.
        const QString readerId = bench.reader()->readerId();
        QSignalSpy jobs(&bench.dialog, &CKivTeskDialog::appendGlobalJob);

        const int result = bench.open([&](WindowDriver& window) {
            QVERIFY(window.isEnabled("rebootButton") && window.isEnabled("updateButton"));
            // An edit that is not set stays in the dialog: storing keeps what the reader has.
            window.setChecked("sendRSSIBox", !window.isChecked("sendRSSIBox"));
            // Leaves out the commands of opening the dialog, so the list below covers storing and
            // restoring alone.
            const int commandsBefore = bench.device().commands().size();

            window.click("storeButton");
            QCOMPARE(window.pane(), "-- Could not store settings --");
            QCOMPARE(window.paneState(), StatusPane::Error);
            window.click("storeButton");
            QCOMPARE(window.pane(), "-- Settings stored  --");
            QCOMPARE(window.paneState(), StatusPane::Ok);
            window.click("restoreButton");
            QCOMPARE(window.pane(), "-- Factory settings restored  --");
            QCOMPARE(window.paneState(), StatusPane::Ok);
            // The reader itself starts its heartbeat again after the reset; the dialog reads nothing.
            QCOMPARE(bench.device().commands().mid(commandsBefore),
                     QList<Command>({Command::SaveSettings, Command::SaveSettings, Command::RestoreFactorySettings,
                                     Command::SetHeartbeat}));

            // The update button sends nothing itself: it closes the dialog as accepted and hands
            // over one job that carries the reader's id.
            window.click("updateButton");
            QVERIFY(!window.isOpen());
        });

        QCOMPARE(result, QDialog::Accepted);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0],
                 QVariantList({QVariant::fromValue(SwitchReaderToBootloaderAndShowDialog), QVariantList{readerId}}));
    }

    void aLossClosesIt()
    {
        SettingsBench bench(fourAntennas());
        const int result = bench.open([&](WindowDriver& window) {
            // The window must be closed by the time unplug() returns, as the next check does not
            // wait.
            QVERIFY(bench.unplug());
            QVERIFY(!window.isOpen());
        });
        QCOMPARE(result, QDialog::Rejected);
    }

    void rebootReopensTheDialog()
    {
        SimulatedReader device(fourAntennas().withName("Yard"));
        Program program;
        program.attach(device);
        // Set up before the reboot so that it can catch the second showing. Both showings use the
        // program's same dialog object, and the restart count of 1 is what tells the second from
        // the first.
        const ModalScript reopened(
            [&](QDialog* shown) { return device.restartCount() == 1 && shown == program.component<CKivTeskDialog>(); },
            [](WindowDriver& window) { QCOMPARE(window.text("readerNameLineEdit"), "Yard"); });
        driveDialog<CKivTeskDialog>([&] { program.chooseFromMenu("Yard", "Settings"); },
                                    [](WindowDriver& window) { window.click("rebootButton"); });
        // The reopening comes after the first dialog has been driven. Without this wait the test
        // could end before the second script has checked the name.
        reopened.waitUntilRun();
    }
};

VESMIRA_TEST(ActiveSettingsTest)
#include "ActiveSettingsTest.moc"
