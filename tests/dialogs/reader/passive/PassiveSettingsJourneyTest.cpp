/*
 * Drives the reader's settings dialog from the main window against a simulated device and judges
 * the result by what that device holds or was sent. openSettings picks the menu entry and passes a
 * script to driveDialog for the dialog that appears. One test accepts changes and then cancels
 * others; the second goes through a refused parameter, a store and a reboot, where another script
 * serves the reopened dialog.
 */
#include "PassiveSettingsBench.h"
#include "Program.h"
#include "TestRunner.h"

using Kiv::Command;
using Kiv::VornParameter::SendRssi;

namespace {

void openSettings(Program& program, const QString& readerRow, ModalScript::Script script)
{
    driveDialog<CKivVornDialog>([&] { program.chooseFromMenu(readerRow, "Settings"); }, std::move(script));
}

} // namespace

/// The settings dialog as the user reaches it: from the reader's row in the main window.
class PassiveSettingsJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void configuresAReader()
    {
        Sim::SimulatedReader device(Sim::passiveReader().withSoftwareRevision(0x0258).withAntennas(4).withSettings(
            [](Sim::DeviceSettings& set) {
                set.attenuation = 5;
                set.antennaSequence = {{1, 200}};
            }));
        Program program;
        program.attach(device);

        openSettings(program, "VORN", [&](WindowDriver& window) {
            QCOMPARE(window.paneState(), StatusPane::Ok);
            QCOMPARE(window.text("attenuationLabel"), "5 steps");
            window.showTab("Name");
            window.type("readerNameLineEdit", "Dock");
            showRfTab(window, "UHF");
            window.setValue("attenuationSlider", 9);
            window.showTab("Frequency");
            window.select("freqProfileBox", "FCC - 25 Channel");
            window.showTab("Antenna");
            // Antenna 1 is already in the sequence, so this click extends it: {1, 200} stays and
            // {3, 2000} is added after it.
            window.click("antenna3CheckBox");
            window.click("okButton");
        });
        openSettings(program, "Dock", [](WindowDriver& window) {
            showRfTab(window, "UHF");
            window.setValue("attenuationSlider", 19);
            window.click("cancelButton");
        });

        const Sim::DeviceSettings held = device.settings();
        // Still 9 and not 19, because the second opening ended with Cancel.
        QCOMPARE(held.attenuation, 9);
        QCOMPARE(held.frequencies.size(), 25);
        QCOMPARE(held.antennaSequence, QkivReaderInterface::AntennaSequence({{1, 200}, {3, 2000}}));
        QCOMPARE(device.count(Command::SetGpio) + device.count(Command::SetGpioDirection), 0);
    }

    void comesBackWithTheStoredValuesAfterAReboot()
    {
        Sim::SimulatedReader device(Sim::passiveReader().withParameter(SendRssi, fromHex("00")));
        Program program;
        program.attach(device);
        device.refuseParameter(SendRssi);

        // The job center reopens the dialog before the first opening has returned to the test.
        const ModalScript reopened(
            [&](QDialog* shown) { return qobject_cast<CKivVornDialog*>(shown) && device.restartCount() == 1; },
            [](WindowDriver& window) {
                QCOMPARE(window.paneState(), StatusPane::Ok);
                QVERIFY(window.isChecked("sendRSSIBox"));
            });

        // The restart count is still 0 here, so the script above does not match this first dialog
        // although the type fits. It has to exist before this call, during which the reboot brings
        // up the second one.
        openSettings(program, "VORN", [&](WindowDriver& window) {
            window.setChecked("sendRSSIBox");
            window.click("okButton");
            QVERIFY(window.isOpen() && window.pane().contains("-- Could not turn RSSI On --"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            // While the parameter is refused, storing is held back too: no SaveSettings reaches
            // the device.
            window.click("storeButton");
            QCOMPARE(device.count(Command::SaveSettings), 0);

            device.clearFaults();
            window.click("storeButton");
            // Changed after the store, so a checked box in the reopened dialog can only come from
            // the saved settings.
            window.setChecked("sendRSSIBox", false);
            window.click("rebootButton");
        });
        reopened.waitUntilRun();
    }
};

VESMIRA_TEST(PassiveSettingsJourneyTest)
#include "PassiveSettingsJourneyTest.moc"
