/*
 * Checks that the engineering dialog changes the radio for a test carrier and puts it back on
 * closing, and that it sends no setting it could not read. Each test prepares the simulated
 * device, often with refusals or faults, drives the dialog in a script and then compares the
 * device's state and command counts with what the dialog shows.
 */
#include "ActiveBench.h"
#include "CKivTeskEngineeringDialog.h"
#include "GrantPermissions.h"
#include "TestRunner.h"

using namespace Sim;
using Kiv::TeskParameter::FrequencyOffset;

class ActiveEngineeringTest : public QObject
{
    Q_OBJECT

    struct UnlockedBench : ActiveBench<CKivTeskEngineeringDialog>
    {
        // The base class, and with it the dialog, is built before this body runs, so the
        // permissions are in place by the time open() is called.
        explicit UnlockedBench(const ReaderSpec& spec = activeReader())
            : ActiveBench(spec)
        {
            grantPermissions({Permissions::READER_LAB_FUNCTIONS, Permissions::TESK_READER_HIDDEN_SETTINGS,
                              Permissions::TESK_READER_INTERFACE_SETTINGS});
        }
    };

private slots:
    void closingSwitchesTheCarrierOffAndRestoresTheRadio()
    {
        UnlockedBench bench(activeReader().withSettings([](DeviceSettings& settings) { settings.attenuation = 4; }));
        bench.open([&](WindowDriver& window) {
            // The slider does not show the reader's own figure: an attenuation of 4 appears as 19.
            // The last checks therefore compare the device's settings, not the slider.
            QCOMPARE(window.value("waveAttenuationSlider"), 19);
            QCOMPARE(window.value("waveFrequencySpinBox"), 868.3);
            window.setValue("waveFrequencySpinBox", 866);
            window.click("waveAntennaPowerButton");
            QVERIFY(bench.device().antennaPower());
            // The carrier replaces the whole frequency list with the one chosen, 866 MHz as 866000
            // kHz, which is why closing has to restore the list.
            QCOMPARE(bench.device().settings().frequencies, QList<quint32>{866000});
            window.saveScreenshot("carrier");
            window.click("okButton");
        });
        QVERIFY(!bench.device().antennaPower());
        QCOMPARE(bench.device().settings().attenuation, 4);
        QCOMPARE(bench.device().settings().frequencies, QList<quint32>{868300});
    }

    void restoresNothingThatWasNotRead()
    {
        // With both reads refused the dialog has no earlier values, and writing defaults on
        // closing would overwrite the reader's real settings.
        UnlockedBench bench;
        bench.device().refuse(Command::GetAttenuation);
        bench.device().refuse(Command::GetFrequencies);
        bench.open([](WindowDriver& window) { window.click("okButton"); });
        QCOMPARE(bench.device().count(Command::SetAttenuation), 0);
        QCOMPARE(bench.device().count(Command::SetFrequencies), 0);
    }

    void anUnreadAttenuationIsShownAsUnreadAndNeverSent()
    {
        UnlockedBench bench;
        bench.device().refuse(Command::GetAttenuation);
        bench.open([&](WindowDriver& window) {
            window.showTab("Lab Functions");
            QCOMPARE(window.text("waveAttenuationLabel"), "unread");
            QVERIFY(window.pane().endsWith("-- Could not read the attenuation --"));
            // Without a known attenuation the carrier must stay off, since its power could be
            // neither chosen nor restored.
            window.click("waveAntennaPowerButton");
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(!bench.device().antennaPower());
            QCOMPARE(bench.device().count(Command::SetAttenuation), 0);
            window.click("okButton");
        });
    }

    void writesTheOffsetAndKeepsFailuresRed()
    {
        UnlockedBench bench;
        bench.open([&](WindowDriver& window) {
            window.showTab("Hidden Settings");
            window.setValue("freqOffsetBox", -1000);
            window.click("freqOffsetButton");
            // The offset is a signed number of three bytes: 0x1000000 - 1000 = 0xFFFC18.
            QCOMPARE(bench.device().parameter(FrequencyOffset), hexBytes("FFFC18"));
            QCOMPARE(window.paneState(), StatusPane::Ok);

            // The fault strikes one write. The reload after it succeeds and must not turn the pane
            // back to Ok.
            bench.device().addFault(CommandFault::onParameterWrite(FrequencyOffset).once());
            window.click("freqOffsetButton");
            QCOMPARE(window.pane(), "-- Could not set frequency offset --\n-- Reload settings --");
            QCOMPARE(window.paneState(), StatusPane::Error);

            // This fault has no once(), so the reload fails too and the box is locked rather than
            // left showing a value the reader may not have.
            bench.device().addFault(CommandFault::onParameterRead(FrequencyOffset));
            window.click("freqOffsetButton");
            QVERIFY(!window.isEnabled("freqOffsetBox"));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void oldFirmwareOnlySwitchesItsInterface()
    {
        UnlockedBench bench(activeReader().withSoftwareRevision(0x8016));
        bench.open([&](WindowDriver& window) {
            QVERIFY(!window.isEnabled("waveAntennaPowerButton"));
            QVERIFY(!window.isEnabled("freqOffsetButton"));
            window.showTab("Interface Settings");
            window.select("switchCommInterfaceBox", "DBG");
            window.click("switchCommInterfaceButton");
            // Comparing the complete list also proves that the command went out exactly once.
            QCOMPARE(bench.device().payloads(Command::SetHostInterface), QByteArrayList{hexBytes("04")});
        });
    }
};

VESMIRA_TEST(ActiveEngineeringTest)
#include "ActiveEngineeringTest.moc"
