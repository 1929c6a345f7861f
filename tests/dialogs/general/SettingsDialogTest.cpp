/*
 * Checks which edits in the settings dialog reach the stored settings, and when. Settings::d and
 * the static heartbeat multiplier are shared by all tests, so start values are put there before a
 * dialog is built. Scripts edit the fields and press a button; the tests then look at the
 * settings, the multiplier and the jobs the dialog has emitted. Trace and reader options count as
 * locked until permissions are granted.
 */
#include "CSettingsDialog.h"
#include "GrantPermissions.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "QkivReaderInterface.h"
#include "Settings.h"
#include "SoundManager.h"
#include "TestRunner.h"

class SettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SoundManager::initInstance(this); }

    void timesOutOfOrderAndCancelApplyNothing()
    {
        CSettingsDialog dialog;
        ModalAnswers modals;
        driveExec(dialog, [&](WindowDriver& window) {
            window.setValue("refreshRateHorizontalSlider", 750);
            QCOMPARE(window.text("refreshRateLabel"), "750 msecs");
            window.setChecked("useTtlCheckBox", false);
            // One value is too low and one too high against the neighbouring times, which keep
            // what the dialog loaded. OK must leave the dialog open both times, since the loop
            // goes on using it.
            for (const int outOfRange : {1999, 15001}) {
                window.setValue("outOfRangeSpinBox", outOfRange);
                modals.expectBox();
                window.click("okButton");
                QCOMPARE(modals.last().text, "The time settings must be in order.");
            }
            window.click("cancelButton");
            QVERIFY(!window.isOpen());
        });
        QCOMPARE(Settings::d->refreshRate(), 100u);
        // Runs the same object again: the fields must be loaded anew and not show the cancelled
        // edits.
        driveExec(dialog, [](WindowDriver& window) {
            QCOMPARE(window.text("refreshRateLabel"), "100 msecs");
            QCOMPARE(window.value("outOfRangeSpinBox"), 5000);
            QVERIFY(window.isChecked("useTtlCheckBox"));
        });
    }

    void okStoresEveryFieldButNoLockedOne()
    {
        // Larger than a signed 32-bit number can hold. The field cannot show it, and OK stores
        // 99999 instead, as the list below expects.
        Settings::d->setTtlDelete(4000000000);
        QkivReaderInterface::_heartBeatMultiplier = 7;
        CSettingsDialog dialog;
        const QSignalSpy jobs(&dialog, &CSettingsDialog::appendGlobalJob);
        const int result = driveExec(dialog, [](WindowDriver& window) {
            QVERIFY(!window.isVisible("traceGroupBox") && !window.isVisible("readerGroupBox"));
            // A click toggles, so the flags expected below are the opposites of the start values.
            for (const char* box : {"tryParseTagIdsCheckBox", "useTtlCheckBox", "attachReaderAutomaticallyCheckBox",
                                    "useMultiplexBox", "tagReadBeepBox"})
                window.click(box);
            window.setValue("refreshRateHorizontalSlider", 750);
            window.type("inactiveSpinBox", "3000");
            // Equal to the inactive time, which is accepted: the times must be in order but need
            // not differ.
            window.type("outOfRangeSpinBox", "3000");
            window.type("multiplexReadTimeBox", "200");
            window.type("tagReadBeepParallelBox", "3");
            window.click("okButton");
        });

        QCOMPARE(result, QDialog::Accepted);
        // Reads through a newly built object and not through Settings::d.
        const Settings stored;
        QVERIFY(stored.parseTagIds() && stored.multiplexOn() && stored.readBeepOn());
        QVERIFY(!stored.ttlOn() && !stored.attachReaderAutomatically());
        QCOMPARE(QList({stored.refreshRate(), stored.ttlInactive(), stored.ttlOutOfRange(), stored.ttlDelete(),
                        stored.multiplexTime(), stored.readBeepParallel(), stored.readBeepType()}),
                 QList<quint32>({750, 3000, 3000, 99999, 200, 3, 0xFFFFFFFF}));
        // With the groups hidden, OK must neither ask for the trace window nor write the
        // multiplier, which keeps its 7.
        QVERIFY(jobs.isEmpty());
        QCOMPARE(QkivReaderInterface::_heartBeatMultiplier, 7);
    }

    void unlockedOptionsAskForTheTraceWindowAndSetTheMultiplier()
    {
        QkivReaderInterface::_heartBeatMultiplier = 5;
        CSettingsDialog dialog;
        const QSignalSpy jobs(&dialog, &CSettingsDialog::appendGlobalJob);
        // Granted after the dialog was built but before it runs, so the dialog has to look at the
        // permissions when it is executed.
        grantPermissions({Permissions::TRACE_ENABLED, Permissions::READER_ENGINEERING});
        driveExec(dialog, [](WindowDriver& window) {
            // The box starts from the static value set above, not from a default.
            QCOMPARE(window.value("heartbeatMultiplierBox"), 5);
            window.click("traceBox");
            window.setValue("traceLevelBox", 3);
            window.setValue("heartbeatMultiplierBox", 9);
            window.click("okButton");
        });

        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0][0].value<JobType>(), ShowHideTraceWindow);
        const QVariantList params = jobs[0][1].toList();
        // value gives an invalid QVariant for a missing entry, so a list that is too short fails
        // the comparison and does not crash. The entries are the on flag and the level.
        QCOMPARE(params.value(0), QVariant(true));
        QCOMPARE(params.value(1), QVariant(3));
        QVERIFY(Settings::d->traceOn());
        QCOMPARE(Settings::d->traceLevel(), 3);
        QCOMPARE(QkivReaderInterface::_heartBeatMultiplier, 9);
    }
};

VESMIRA_TEST(SettingsDialogTest)
#include "SettingsDialogTest.moc"
