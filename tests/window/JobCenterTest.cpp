/*
 * Queues jobs with request(), lets them run with finishJobs(), and then looks at what they left
 * behind: the commands in the simulated device's log, the state of the window, and the texts of
 * the message boxes. Jobs that open a box do so inside finishJobs(), so ModalAnswers has to be
 * told of each box beforehand. After a job that makes the reader restart, the reader is looked up
 * again through the device and not through an older pointer.
 */
#include "Jobs.h"
#include "ModalAnswers.h"
#include "Program.h"
#include "QkivProgressDialog.h"
#include "QkivTrace.h"
#include "Reader.h"
#include "TestRunner.h"

using namespace Sim;
using namespace QkivGlobal;

class JobCenterTest : public QObject
{
    Q_OBJECT

private slots:
    void runsOneJobAtATimeInOrder()
    {
        SimulatedReader device;
        Program program;
        program.request(Jobs::addReader(DEVICE_TCP, device.address()));
        program.request(Jobs::startScan());
        program.request(Jobs::waitForSpecifiedTime(400));
        program.request(Jobs::stopScan());
        program.finishJobs();

        // Attaching logs commands of its own, so only the last two entries belong to the scan. The
        // distance between them shows that the stop waited for the 400 ms job; the bound of 399
        // leaves one millisecond of slack.
        const QList<LoggedCommand> log = device.log().mid(device.log().size() - 2);
        QCOMPARE(log[0].command, Command::StartInventory);
        QCOMPARE(log[1].command, Command::StopInventory);
        QVERIFY(log[1].timeMs - log[0].timeMs >= 399);
    }

    // The splash screen lets the event loop run whenever it shows a message. A tool given on the
    // command line ran inside that, before the main window was shown, which stayed away until the
    // tool ended.
    void commandLineJobsWaitForTheWindow()
    {
        SimulatedReader device;
        Orvane window;
        // Connected before init(), which emits the message. The wait of 500 ms runs the event loop
        // while the window is still hidden, which gives a job that starts too early the time to
        // reach the device.
        QObject::connect(&window, qOverload<const QString&, int, const QColor&>(&Orvane::showSplashMessage), &window,
                         [](const QString& message) {
                             if (message == "Initializing Done")
                                 QTest::qWait(500);
                         });
        window.init({"Vesmira", "-addTcp:" + device.address()});
        // The empty log proves that no attaching began during init(). The same job must then run
        // once the window is shown.
        QCOMPARE(device.log().size(), 0);

        window.show();
        QTRY_VERIFY(device.log().size() > 0);
    }

    // The re-attaching after a reboot looks after its own failures; what the user named is reported.
    void reportsAReaderOfTheCommandLineThatCouldNotBeAttached()
    {
        SimulatedReader device;
        ModalAnswers modals;
        modals.expectBox();
        modals.expectBox();
        // The good address stands between two bad ones, so the first failure must not keep the
        // later arguments from being handled. Two boxes are expected, one for each bad address.
        Program program({"-addCom:/dev/ttyNOPE", "-addTcp:" + device.address(), "-addTcp:127.0.0.1:1"});
        program.finishJobs();
        QCOMPARE(modals.texts(),
                 QStringList({"Could not open the device /dev/ttyNOPE.", "Could not open the device 127.0.0.1:1."}));
        QCOMPARE(modals.last().title, "Add Reader");
        QCOMPARE(modals.last().icon, QMessageBox::Critical);
        QVERIFY(program.readerOf(device));

        // The same bad address as a plain job fails without a box: the count stays at the two from
        // the command line.
        program.request(Jobs::addReader(DEVICE_TCP, "127.0.0.1:1"));
        program.finishJobs();
        QCOMPARE(modals.shown().size(), 2);
    }

    void dropsJobsWhoseParametersDoNotFit()
    {
        const ModalAnswers noBoxes;
        SimulatedReader device;
        Program program;
        const QString id = program.attach(device)->readerId();
        // Attaching has filled the log. Emptied here, it must still be empty at the end, which
        // shows that no misfit reached the device.
        device.clearLog();
        // The lists are too short, too long or hold values of another type. The waits are an hour
        // long (3'600'000 ms), so one that was let through would hold up finishJobs() and not go
        // unnoticed.
        const Job misfits[] = {
            {ShowHideTraceWindow, {true, 3U}},
            {WaitForSpecifiedTime, {3'600'000}},
            {WaitForSpecifiedTimeWithDialog, {"text", 3'600'000U}},
            {AddReader, {}},
            {AddReader, {1, device.address(), 0}},
            {SwitchReaderToBootloader, {id, id}},
            {SwitchReaderSystemWithoutCommand, {id, 1, device.address(), 2U}},
            {StartScan, {1}},
            {ShowSettingsOfReader, {id, "true"}},
            {ShowAppSettingsOfReader, {}},
            {ShowSettingsOfTag, {id, "01", 1}},
            {JobType(13), {}},
            {JobType(20), {id}},
        };
        for (const Job& job : misfits)
            program.request(job);
        program.finishJobs();

        QCOMPARE(device.log().size(), 0);
        QVERIFY(!program.ui().isVisible("traceDockWidget"));
    }

    void switchesTheTraceOnAndOff()
    {
        Program program;
        program.request(Jobs::showHideTraceWindow(true, 3));
        program.finishJobs();
        QVERIFY(program.ui().isVisible("traceDockWidget"));
        // Level 3 is on and level 4 is not, so the number given to the job is the one that takes
        // effect, not merely the switch.
        QVERIFY(QkivTrace::isOn(3) && !QkivTrace::isOn(4));

        program.request(Jobs::showHideTraceWindow(false, 3));
        program.finishJobs();
        QVERIFY(!program.ui().isVisible("traceDockWidget") && !QkivTrace::isOn());
    }

    void switchesSystemsAndAttachesTheReaderAgain()
    {
        SimulatedReader device(passiveReader().withName("Dock"));
        Program program;
        const QString id = program.attach(device)->readerId();
        QString progressText;
        const auto progress = [&] { return qobject_cast<QkivProgressDialog*>(QApplication::activeModalWidget()); };
        // The progress dialog exists only while the switch runs inside finishJobs(), so its text
        // is picked up by a watcher that is set up before the jobs.
        program.ui().when(progress, [&] { progressText = progress()->text(); });

        program.request(Jobs::switchReaderToFirmware(id));
        program.request(Jobs::switchReaderToBootloader("unknown"));
        program.request(Jobs::switchReaderToBootloader(id));
        program.finishJobs();

        // Three requests lead to one command: the reader already runs its firmware, and no reader
        // has the id "unknown". The reader is then found again under its old id.
        QCOMPARE(device.count(Command::SwitchSystem), 1);
        QCOMPARE(progressText, "Switching to bootloader...");
        QVERIFY(program.readerOf(device));
        QCOMPARE(program.readerOf(device)->readerId(), id);
        QCOMPARE(program.readerOf(device)->currentSystem(), SYSTEM_BOOTLOADER);
    }

    void asksToReplugAReaderThatNeedsIt()
    {
        ModalAnswers modals;
        SimulatedReader device(passiveReader().overSerialPort().withHardwareRevision(0x101).inBootloader());
        Program program;
        // The box halts the job until it is answered. After that the reader must be attached
        // again, now running its firmware.
        modals.expectBox();
        program.request(Jobs::switchReaderToFirmware(program.attach(device)->readerId()));
        program.finishJobs();

        QCOMPARE(modals.last().title, "Switch to firmware");
        QCOMPARE(modals.last().text,
                 "Switched to firmware. Please unplug and replug the device now and then press OK.");
        QVERIFY(program.readerOf(device));
        QCOMPARE(program.readerOf(device)->currentSystem(), SYSTEM_FIRMWARE);
    }

    void reportsASwitchThatCouldNotBeSent()
    {
        ModalAnswers modals;
        SimulatedReader device;
        Program program;
        const QString id = program.attach(device)->readerId();
        device.dropLink();
        // Waits until the program has noticed the loss, so that both jobs name a reader that is
        // gone.
        QTRY_VERIFY(!program.readerOf(device));

        modals.expectBox();
        modals.expectBox();
        program.request(Jobs::switchReaderToBootloader(id));
        program.request(Jobs::switchReaderToBootloaderAndShowDialog(id));
        program.finishJobs();

        // The texts differ only in the full stop, which tells the two jobs apart: the plain switch
        // reports without it, the one with the dialog reports with it.
        QCOMPARE(modals.texts(),
                 QStringList({"Could not switch to the bootloader", "Could not switch to the bootloader."}));
        QVERIFY(!program.readerOf(device));
    }
};

VESMIRA_TEST(JobCenterTest)
#include "JobCenterTest.moc"
