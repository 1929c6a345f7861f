/*
 * Exercises the settings dialog as a whole: what it offers for a given revision, how it reports
 * reads and writes in its status pane, and what store, restore, reboot, update, refresh and cancel
 * send to the simulated reader. Scripts run inside the modal dialog and check pane text and
 * widgets; after it closes, the tests check the dialog result, the command log and the emitted
 * jobs. Several tests open one dialog for two readers in turn, to show that nothing from the first
 * is left for the second. Where a fault is added matters: before open() it hits the opening read,
 * inside the script it hits the later write or read-back.
 */
#include "PassiveSettingsBench.h"
#include "TestRunner.h"

#include <QComboBox>
#include <QSignalSpy>

using Kiv::Command;
using Sim::CommandFault;
using namespace Kiv::VornParameter;

namespace {
// The value has to fit a ushort, which ends at 65535.
constexpr ushort SeldomBeatMs = 60'000; // no beat is missed during a test
} // namespace

/// Opening, closing, the device actions and the "Application" tab.
class PassiveSettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void offersAFeatureOnlyAboveItsRevision_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("lastWithout");
        // Each number is the last revision without the control, so 31 for codingBox means that
        // revision 32 is the first to offer it.
        const std::pair<const char*, int> gates[] = {
            {"codingBox", 31},
            {"sensitivitySlider", 38},
            {"gpioTab", 48},
            {"lbtTab", 262},
            {"sendFrequencyBox", 264},
            {"sendPCCheckBox", 278},
            {"sessionComboBox", 512},
            {"selMask2_useGroupBox", 517},
            {"postDetectReadOnGroupBox", 518},
            {"powerSafeCountSpinBox", 529},
            {"nxpBrandIdCheckBox", 544},
        };
        for (const auto& [control, revision] : gates)
            QTest::newRow(control) << control << revision;
    }

    void offersAFeatureOnlyAboveItsRevision()
    {
        QFETCH(QString, control);
        QFETCH(int, lastWithout);
        PassiveSettingsBench newer(Sim::passiveReader().withSoftwareRevision(lastWithout + 1));
        // The bits above the revision make this number far larger than the newer one: 31 becomes
        // 0x0003801F. The control must still be off, so the high bits may not take part in the
        // comparison. The gates, up to 544, stay below bit 15 and do not collide with them.
        Bench olderTestBuild(Sim::passiveReader().withSoftwareRevision(0x00038000 | lastWithout));

        // The simulator refuses what its revision lacks, so OK closes only if that was left alone.
        for (Bench* bench : {static_cast<Bench*>(&newer), &olderTestBuild}) {
            // Both rounds use the dialog of the newer bench, so a control enabled in the first
            // round has to be disabled again in the second.
            const int result = newer.openFor(*bench, [&](WindowDriver& window) {
                QCOMPARE(window.isEnabled(control), bench == &newer);
                QCOMPARE(window.paneState(), StatusPane::Ok);
                window.click("okButton");
            });
            QCOMPARE(result, QDialog::Accepted);
        }
    }

    void offersAnOldReaderNeitherNewItemsNorNewParameters()
    {
        PassiveSettingsBench bench;
        bench.open([](WindowDriver& window) {
            QCOMPARE(window.find<QComboBox>("inventoryModeBox")->itemText(1), "Standard-Single-Tag");
            QCOMPARE(window.find<QComboBox>("tagIdHandlerComboBox")->count(), 3);
        });

        // 0x0100 is revision 256, below the gates for sending the frequency (264) and for Post
        // Detect (518), so neither parameter may be written. The combo boxes filled for the newer
        // reader must shrink to the shorter lists.
        Bench old(Sim::passiveReader().withSoftwareRevision(0x0100));
        const int result = bench.openFor(old, [](WindowDriver& window) {
            QCOMPARE(window.find<QComboBox>("inventoryModeBox")->count(), 4);
            QCOMPARE(window.find<QComboBox>("tagIdHandlerComboBox")->count(), 2);
            QVERIFY(!window.isEnabled("antennaTab"));
            // Return in a check box must act like OK, which the accepted result confirms.
            window.pressKey("sendRSSIBox", Qt::Key_Return);
        });
        QCOMPARE(result, QDialog::Accepted);
        QVERIFY(old.device().parameterWrites(SendFrequency).isEmpty());
        QVERIFY(old.device().parameterWrites(PostDetectRead).isEmpty());
    }

    void refusesAReaderOfTheOtherFamily()
    {
        PassiveSettingsBench bench(Sim::activeReader());
        // exec() is called without a script because it has to return by itself, before a single
        // command is sent.
        QCOMPARE(bench.dialog.exec(bench.reader()), QDialog::Rejected);
        QVERIFY(bench.device().commands().isEmpty());
    }

    void writesTheApplicationSettings()
    {
        // The length byte counts bytes while the spin box counts two-byte words, so 07 is shown as
        // 3. The 16 set below goes out as 0x20, and 65535 becomes the address FFFF. The first two
        // bytes and the password are not touched and must come back unchanged.
        PassiveSettingsBench bench(
            Sim::passiveReader().withParameter(PostDetectRead, fromHex("01 03 0102 07 A1B2C3D4")));
        bench.open([](WindowDriver& window) {
            QCOMPARE(window.text("inventoryModeBox"), "Standard-Multi-Tag");
            window.select("inventoryModeBox", "Fast-Single-Tag");
            window.select("tagIdHandlerComboBox", "Send-Tag-Id & Stop");
            window.setChecked("powerSafeBox");
            window.setValue("powerSafeIntervalBox", 300);
            window.setValue("powerSafeCountSpinBox", 7);
            window.setChecked("sendRSSIBox", false);
            window.setChecked("sendFrequencyBox");
            window.showTab("Post Detect");
            QCOMPARE(window.value("postDetectReadSizeSpinBox"), 3);
            window.setValue("postDetectReadSizeSpinBox", 16);
            window.setValue("postDetectReadAddressSpinBox", 65535);
            window.showTab("Name");
            window.type("readerLocationLineEdit", "Gate 2");
            window.click("storeButton");

            // startsWith() on the joined lines fixes the order of the writes as well as their
            // wording, so moving a step in the dialog breaks this check.
            QVERIFY2(window.pane().startsWith("OK:  Wrote Reader Name set to \n"
                                              "OK:  Wrote Reader Location to Gate 2\n"
                                              "OK:  Wrote Inventory Mode to Fast-Single-Tag (1)\n"
                                              "OK:  Wrote Power Safe On with an interval of 300\n"
                                              "OK:  Wrote Send RSSI set Off\n"
                                              "OK:  Wrote Send Frequency On\n"
                                              "OK:  Wrote Tag id handler to Send-Tag-Id & Stop (2)\n"
                                              "OK:  Wrote Post Detect Read Params\n"
                                              "OK:  Wrote antenna sequence\n"),
                     qPrintable(window.pane()));
            QVERIFY(window.pane().endsWith("-- Settings stored  --"));
            QCOMPARE(window.paneState(), StatusPane::Ok);
        });

        // These are the settings the device has saved, not the ones it is running with, so the
        // values pass only if store both wrote and saved them. The interval of 300 appears as
        // 012C.
        const auto stored = bench.device().storedSettings().parameters;
        QCOMPARE(stored[InventoryMode], fromHex("01"));
        QCOMPARE(stored[TagIdHandler], fromHex("02"));
        QCOMPARE(stored[PowerSafe], fromHex("01 012C"));
        QCOMPARE(stored[PowerSafeCount], fromHex("0007"));
        QCOMPARE(stored[SendRssi], fromHex("00"));
        QCOMPARE(stored[SendFrequency], fromHex("01"));
        QCOMPARE(stored[PostDetectRead], fromHex("01 03 FFFF 20 A1B2C3D4"));
        QCOMPARE(bench.reader()->readerLocation(), "Gate 2");
    }

    void staysOpenAndStoresNothingAfterAnyFailedWrite()
    {
        // The read faults are for the read-back: PowerSafe and PowerSafeCount are read again after
        // they are written, and that step can fail on its own.
        const std::pair<CommandFault, QString> failures[] = {
            {CommandFault::on(Command::SetName), "-- Could not set Reader Name toDock --"},
            {CommandFault::onParameterWrite(InventoryMode), "-- Could not set Inventory Mode to Standard-Multi-Tag --"},
            {CommandFault::onParameterWrite(PowerSafe), "-- Could not set Power Safe Off with an interval of 250 --"},
            {CommandFault::onParameterRead(PowerSafe), "-- Could not get Power Safe Off with an interval of 0 --"},
            {CommandFault::onParameterWrite(PowerSafeCount), "-- Could not set Power Safe Count of 1 --"},
            {CommandFault::onParameterRead(PowerSafeCount), "-- Could not get Power Safe Count --"},
            {CommandFault::onParameterWrite(PostDetectRead), "-- Could not set Post Detect Read Params --"},
            {CommandFault::on(Command::SetAntennaSequence), "-- Could not set Antenna Sequence --"},
            {CommandFault::on(Command::SetFrequencies), "ERR: Could not write freqeuncy"},
            {CommandFault::onParameterWrite(QValues), "ERR: Could not write Gen2 Q\n"},
        };
        PassiveSettingsBench bench(Sim::passiveReader().withName("Dock").withAntennas(2));
        bench.open([&](WindowDriver& window) {
            for (const auto& [fault, line] : failures) {
                // Faults are added after the dialog has opened, so the opening reads succeed. They
                // are not limited to one use, so the same fault meets both OK and store, and it
                // has to be cleared before the next one is tried.
                bench.device().clearFaults();
                bench.device().addFault(fault);
                for (const char* button : {"okButton", "storeButton"}) {
                    window.click(button);
                    QVERIFY2(window.isOpen() && window.pane().contains(line), qPrintable(line));
                    // The last line belongs to a later step that still succeeded, so one failed
                    // write does not keep the remaining ones from being sent.
                    QVERIFY(window.pane().endsWith("OK:  Wrote Gen2 Query NXP Brand ID"));
                    QCOMPARE(window.paneState(), StatusPane::Error);
                }
            }
        });
        // Saving after a partial write would make a mixture of old and new settings permanent, so
        // even store must not send the save command.
        QCOMPARE(bench.device().count(Command::SaveSettings), 0);
    }

    void showsThePowerSafeIntervalThatTheReaderKept()
    {
        PassiveSettingsBench bench;
        bench.open([&](WindowDriver& window) {
            // From here on the device answers each read of PowerSafe with "on, 100" (0x0064),
            // whatever was written. The read-back then differs from the "off" that OK sent, and
            // both the message and the widgets take the reader's values.
            bench.device().answerParameter(PowerSafe, fromHex("01 0064"));
            window.click("okButton");
            QVERIFY(window.pane().contains("-- Could not set Power Safe Off with an interval of 100 --"));
            QCOMPARE(window.value("powerSafeIntervalBox"), 100);
            QVERIFY(window.isChecked("powerSafeBox"));
        });
    }

    void waitsForASilentReaderOnceAndNamesEveryStepThatFailed()
    {
        PassiveSettingsBench bench;
        // With beats too seldom to be missed meanwhile, the silent reader stays attached, as it does
        // until its supervision notices.
        QCOMPARE(bench.reader()->setHeartBeat(true, SeldomBeatMs), QkivGlobal::RES_OK);
        // The heartbeat has to be set while the reader still answers. The log is cleared
        // afterwards, so the counts below cover the dialog alone.
        bench.device().setSilent();
        bench.device().clearLog();

        const int result = bench.open([&](WindowDriver& window) {
            // After the first unanswered command no other is sent, so the user waits for one
            // timeout instead of one per setting. The steps that were skipped still get their own
            // error line.
            QCOMPARE(bench.device().commands().size(), 1);
            QCOMPARE(window.paneState(), StatusPane::Error);
            for (const QString& line : window.pane().split('\n'))
                QVERIFY2(!line.startsWith("OK:") || line.contains("antenna"), qPrintable(line));
            QVERIFY(window.pane().contains("ERR: Read send rssi\nERR: Read tag id handler"));
            window.click("cancelButton");
        });
        QCOMPARE(result, QDialog::Rejected);
        // Cancel adds no command either, as the reader is already known not to respond.
        QCOMPARE(bench.device().commands().size(), 1);
        QCOMPARE(bench.reader()->currentState(), QkivGlobal::STATE_NOT_RESPONDING);
    }

    void writesAnUnreadSettingOnlyOnceTheUserHasChangedIt()
    {
        // The dialog is first shown for a reader in session 3. When the second reader's session
        // cannot be read, the box has to fall back to S0 and not keep S3 from the first.
        PassiveSettingsBench first(Sim::passiveReader().withParameter(Session, fromHex("03")));
        first.open([](WindowDriver&) {});

        Bench second;
        Sim::SimulatedReader& device = second.device();
        // These faults last for the whole test, so the settings stay unread throughout and writing
        // them depends on the user's changes alone.
        for (const quint16 address : {SendRssi, PowerSafe, PostDetectRead, Session, SelectionMask1})
            device.addFault(CommandFault::onParameterRead(address));
        device.refuse(Command::GetAttenuation);
        device.refuse(Command::GetFrequencies);

        first.openFor(second, [&](WindowDriver& window) {
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(window.pane().contains("ERR: Read send rssi\nOK:  Read tag id handler"));
            QCOMPARE(window.text("sessionComboBox"), "S0");
            window.click("storeButton");
            // Leaving out the unread settings is no error: store succeeds, but sends none of the
            // values the widgets happen to show.
            QCOMPARE(window.paneState(), StatusPane::Ok);
            QCOMPARE(device.count(Command::SetAttenuation) + device.count(Command::SetFrequencies), 0);
            for (const quint16 address : {SendRssi, PowerSafe, PostDetectRead, Session, SelectionMask1})
                QVERIFY(device.parameterWrites(address).isEmpty());

            window.setChecked("sendRSSIBox");
            showRfTab(window, "Frequency");
            window.select("freqProfileBox", "Japan");
            window.showTab("Gen2 - Population");
            window.select("sessionComboBox", "S2");
            window.click("storeButton");
            // S0 is also what the box showed after the failed read. It must be written all the
            // same, because a setting that was changed once counts as the user's from then on;
            // hence 02 from store and 00 from OK.
            window.select("sessionComboBox", "S0");
            window.click("okButton");
        });
        QCOMPARE(device.parameterWrites(SendRssi), QByteArrayList({fromHex("01"), fromHex("01")}));
        QCOMPARE(device.parameterWrites(Session), QByteArrayList({fromHex("02"), fromHex("00")}));
        QCOMPARE(device.settings().frequencies, QList<quint32>({916800, 918000, 919200, 920400}));
    }

    void keepsANameAndALocationThatCouldNotBeRead()
    {
        PassiveSettingsBench bench(Sim::passiveReader().withName("Dock"));
        // Name and location are read when the reader is attached, not when the dialog opens. The
        // reader is therefore unplugged, told to refuse both, and attached again.
        QVERIFY(bench.unplug());
        bench.device().refuse(Command::GetName);
        bench.device().refuse(Command::GetLocation);
        QCOMPARE(bench.attach(), QkivReaderManager::ADD_OK);

        const int result = bench.open([](WindowDriver& window) {
            window.showTab("Name");
            window.type("readerLocationLineEdit", "Gate 2");
            window.click("okButton");
        });

        QCOMPARE(result, QDialog::Accepted);
        // The unread name was not edited and stays as it is in the reader, while the location that
        // was typed is written.
        QCOMPARE(bench.device().count(Command::SetName), 0);
        QCOMPARE(bench.device().count(Command::SetLocation), 1);
    }

    void keepsALocationTypedBeforeARefresh()
    {
        PassiveSettingsBench bench;
        QVERIFY(bench.unplug());
        bench.device().refuse(Command::GetLocation);
        QCOMPARE(bench.attach(), QkivReaderManager::ADD_OK);

        // A refresh reads neither name nor location, so what the user typed is still to be written.
        const int result = bench.open([](WindowDriver& window) {
            window.showTab("Name");
            window.type("readerLocationLineEdit", "Gate 2");
            // Refresh reloads the other widgets from the reader, and must neither overwrite this
            // text nor forget that it was edited.
            window.click("refreshButton");
            QCOMPARE(window.text("readerLocationLineEdit"), "Gate 2");
            window.click("okButton");
        });

        QCOMPARE(result, QDialog::Accepted);
        QCOMPARE(bench.device().count(Command::SetLocation), 1);
        QCOMPARE(bench.reader()->readerLocation(), "Gate 2");
    }

    void writesBackAValueThatHasNoComboItem()
    {
        // Each value holds a code that its combo box has no item for; in PostDetectRead it is the
        // second byte. With no matching item the selection cannot carry the value, so the dialog
        // has to keep the raw code and send it back.
        const QMap<quint16, QByteArray> values{
            {InventoryMode, fromHex("07")}, {TagIdHandler, fromHex("09")},
            {LinkFrequency, fromHex("06")}, {Coding, fromHex("05")},
            {QMethod, fromHex("02")},       {PostDetectRead, fromHex("00 04 0000 04 00000000")},
            {Session, fromHex("04")},
        };
        PassiveSettingsBench bench;
        for (const quint16 address : values.keys())
            bench.device().answerParameter(address, values[address]);
        bench.open([](WindowDriver& window) { window.click("okButton"); });
        for (const quint16 address : values.keys())
            QCOMPARE(bench.device().parameterWrites(address), QByteArrayList{values[address]});
    }

    void refusesAPasswordThatLacksADigit()
    {
        PassiveSettingsBench bench;
        bench.open([&](WindowDriver& window) {
            window.showTab("Post Detect");
            window.setChecked("postDetectReadOnGroupBox");
            // The password is four bytes, so eight hex digits, and one is missing here.
            window.type("postDetectReadPasswordEdit", "1122334");
            bench.modals.expectBox();
            window.click("okButton");
            QCOMPARE(bench.modals.last().text, "The password for Post Detect Read is not valid!");
            QVERIFY(window.isOpen());
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
        // The rejected password must hold back the whole parameter; a shortened one would change
        // what the reader uses.
        QVERIFY(bench.device().parameterWrites(PostDetectRead).isEmpty());
    }

    void restoresTheFactorySettingsWithoutWritingFirst()
    {
        PassiveSettingsBench bench(Sim::passiveReader().withParameter(InventoryMode, fromHex("00")));
        // The first restore fails and the second works, while saving is refused throughout and
        // matters only for the store at the end.
        bench.device().addFault(CommandFault::on(Command::RestoreFactorySettings).once());
        bench.device().refuse(Command::SaveSettings);
        bench.open([&](WindowDriver& window) {
            window.click("restoreButton");
            QCOMPARE(window.pane(), "-- Could not restore factory settings --");
            // After the failed restore the dialog still shows the old mode, 00. After the
            // successful one it reads everything again and shows the factory mode.
            QCOMPARE(window.text("inventoryModeBox"), "Fast-Multi-Tag");

            window.click("restoreButton");
            QVERIFY(window.pane().startsWith("-- Factory settings restored  --\nOK:  Read inventory mode"));
            QCOMPARE(window.text("inventoryModeBox"), "Standard-Multi-Tag");
            // This has to come before store, which writes parameters itself. Up to here a write
            // would mean that restore had sent the dialog's old values to the reader.
            QCOMPARE(bench.device().count(Command::SetParameter), 0);

            window.click("storeButton");
            QCOMPARE(window.pane(), "-- Could not store settings --");
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void rebootClosesOnceAndSendsNothingMore()
    {
        PassiveSettingsBench bench;
        // The id and the connection are noted before the reboot, so the comparison does not depend
        // on the reader object afterwards.
        const QString readerId = bench.reader()->readerId();
        const QVariantList connection{static_cast<int>(bench.reader()->deviceType()), bench.reader()->deviceName()};
        QSignalSpy jobs(&bench.dialog, &CKivVornDialog::appendGlobalJob);
        QSignalSpy closings(&bench.dialog, &QDialog::finished);

        bench.open([](WindowDriver& window) { window.click("rebootButton"); });
        // The restart may happen after the dialog has closed, so the test waits for it.
        QTRY_COMPARE(bench.device().restartCount(), 1);

        QCOMPARE(closings.size(), 1);
        QCOMPARE(bench.device().commands().last(), Command::Reboot);
        QCOMPARE(jobs.size(), 3);
        // The first index is the emission, the second the signal's argument. The jobs must come in
        // this order: a pause of 2500 with its message, then the device type and name, then the
        // settings for the same reader id. mid(0, 2) leaves later entries of the first list
        // unchecked.
        QCOMPARE(jobs[0][1].toList().mid(0, 2), QVariantList({"Rebooting device...", 2500U}));
        QCOMPARE(jobs[1][1].toList(), connection);
        QCOMPARE(jobs[2], QVariantList({QVariant::fromValue(ShowSettingsOfReader), QVariantList{readerId}}));
    }

    void queuesTheBootloaderSwitchEvenWhenTheWriteFails()
    {
        PassiveSettingsBench bench;
        // The refused command makes the write fail, so the dialog stays open, yet the job must
        // still be emitted exactly once.
        bench.device().refuse(Command::SetAttenuation);
        QSignalSpy jobs(&bench.dialog, &CKivVornDialog::appendGlobalJob);
        bench.open([](WindowDriver& window) {
            window.click("updateButton");
            QVERIFY(window.isOpen());
        });
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0][0].value<JobType>(), SwitchReaderToBootloaderAndShowDialog);

        // open() passes no second argument to exec(), so the dialog is driven directly here. With
        // false, both update and reboot have to be disabled.
        driveExec(
            bench.dialog, [&] { return bench.dialog.exec(bench.reader(), false); },
            [](WindowDriver& window) {
                QVERIFY(!window.isEnabled("updateButton") && !window.isEnabled("rebootButton"));
            });
    }

    void cancelWritesNothingAndSwitchesTheFieldOff()
    {
        PassiveSettingsBench bench;
        bench.open([&](WindowDriver& window) {
            window.setChecked("powerSafeBox");
            // Refresh drops the unsaved tick by reading the reader's own value. The pane keeps its
            // earlier lines, so the attenuation read appears twice, once from opening and once
            // from this click.
            window.click("refreshButton");
            QVERIFY(!window.isChecked("powerSafeBox"));
            QCOMPARE(window.pane().count("OK:  Read attenuation"), 2);
            // The field is switched on after the refresh, so it is cancel that has to switch it
            // off.
            bench.reader()->setAntennaPower(true);
            window.click("cancelButton");
        });
        QCOMPARE(bench.device().count(Command::SetParameter), 0);
        QVERIFY(!bench.device().antennaPower());
    }

    void closesWhenTheReaderIsLostDuringAWrite()
    {
        PassiveSettingsBench bench;
        // The link drops in the middle of the writes that OK started, so the dialog has to close
        // without a further click.
        bench.device().addFault(CommandFault::onParameterWrite(SendRssi).dropLink());
        QSignalSpy closings(&bench.dialog, &QDialog::finished);
        const int result = bench.open([](WindowDriver& window) {
            window.click("okButton");
            QTRY_VERIFY(!window.isOpen());
        });
        // OK was clicked, but the settings were not all written, so the result is a rejection. A
        // single finished() shows that losing the reader and the pending OK do not both close the
        // dialog.
        QCOMPARE(result, QDialog::Rejected);
        QCOMPARE(closings.size(), 1);
    }
};

VESMIRA_TEST(PassiveSettingsDialogTest)
#include "PassiveSettingsDialogTest.moc"
