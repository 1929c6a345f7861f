/*
 * Follows tags through the main window and the dialogs opened from it, with a simulated reader in
 * place of a device. scanAndOpenHub scans until the tag has a row and opens its settings dialog,
 * the hub, and openFromHub then drives a further dialog on top of it. Scripts are therefore
 * nested, and the outer one goes on when the inner dialog has closed. The steps of a journey build
 * on each other, since passwords, locks and the new EPC stay on the tag.
 */
#include "CGen2ExplicitReadDialog.h"
#include "CGen2KillDialog.h"
#include "CGen2LockDialog.h"
#include "CGen2SetEPCDialog.h"
#include "CGen2SetPasswordDialog.h"
#include "CGen2StoreText.h"
#include "CGen2TagDialog.h"
#include "Gen2TestSupport.h"
#include "Program.h"
#include "TestRunner.h"

using namespace Sim;

namespace {

void scanAndOpenHub(Program& program, const QString& tagId, const ModalScript::Script& script)
{
    // The menu belongs to the tag's row, so the row has to exist before an entry can be chosen
    // from it.
    program.scanUntilShown(tagId);
    driveDialog<CGen2TagDialog>([&] { program.chooseFromMenu(tagId, "Settings"); }, script);
    // Runs after the hub has closed, so a test looks at the device when the program's jobs are
    // done.
    program.finishJobs();
}

template <typename Dialog>
void openFromHub(WindowDriver& hub, const QString& button, const ModalScript::Script& script)
{
    // The click opens a modal dialog and does not return before that dialog closes, so the script
    // has to be passed along with it.
    driveDialog<Dialog>([&] { hub.click(button); }, script);
}

void setPassword(WindowDriver& hub, const QString& type, const QString& current, const QString& wanted)
{
    // The field for the current password takes the access password, also when the kill password is
    // the one being set.
    openFromHub<CGen2SetPasswordDialog>(hub, "setPasswordButton", [&](WindowDriver& window) {
        QCOMPARE(window.text("typeBox"), "Access");
        window.select("typeBox", type);
        window.type("currentPasswordLineEdit", current);
        window.type("newPasswordLineEdit", wanted);
        QCOMPARE(boxAfterClick(window, "okButton"),
                 "Set password: Set " + type + " Password of tag " + hub.text("tagIdEdit"));
    });
}

void protectUserBank(WindowDriver& hub)
{
    // The password comes first because the lock dialog below authenticates with it, and the lock
    // is worth something just when the password is not zero.
    setPassword(hub, "Access", "00000000", "11223344");
    openFromHub<CGen2LockDialog>(hub, "lockButton", [](WindowDriver& window) {
        window.select("lockMemoryBox", "User");
        window.select("lockActionBox", "Lock");
        window.type("passwordLineEdit", "11223344");
        boxAfterClick(window, "okButton");
    });
    openFromHub<CGen2ExplicitReadDialog>(hub, "readButton", [](WindowDriver& window) {
        window.select("memBankBox", "User");
        window.click("readButton");
        window.type("dataLineEdit", "CAFE");
        window.click("writeButton");
        // The read above worked without a password, but the write is refused. The lock protects
        // the bank against writing, and the same write goes through once the password is given.
        QVERIFY(window.pane().contains("Memory is locked"));
        window.type("accessPasswordEdit", "11223344");
        window.click("writeButton");
        QCOMPARE(window.paneState(), StatusPane::Ok);
    });
}

} // namespace

/// The tag dialogs as a user reaches them, from a row of the main window's tree.
class Gen2JourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void editsALongUserBank()
    {
        SimulatedReader device(passiveReader().withTag(nxpTag().withMemory(Bank::User, QByteArray(210, '\0'))));
        Program program;
        program.attach(device);
        program.finishJobs();

        scanAndOpenHub(program, device.tag().idText(), [&](WindowDriver& hub) {
            QCOMPARE(hub.text("modelInfoEdit"), "UCODE G2iL+");
            // Drops what the scan and the opening of the hub have sent, so the lists below hold
            // just the accesses of this test.
            device.clearLog();
            readBank(hub, "User");
            // Addresses count words of two bytes. The second read starts at word 0x64, which is
            // byte 200, and fetches the last 10 of the 210 bytes.
            QCOMPARE(accesses(device, Command::ReadTag), QStringList({"03 0000 00000000 00", "03 0064 00000000 00"}));
            QCOMPARE(hub.text("memSizeEdit"), "210 Bytes");
            // The table shows eight bytes a row: 26 full rows hold 208 bytes, and the last two
            // need a 27th.
            QCOMPARE(memoryTable(hub)->rowCount(), 27);

            QVERIFY(typeIntoCell(hub, 3, "ab"));
            hub.click("setMemButton");
            // A write covers a whole word. Cell 3 is the second byte of word 1, so the unchanged
            // 00 in front of it is sent along.
            QCOMPARE(accesses(device, Command::WriteTag), {"03 0001 00000000 00ab"});

            openFromHub<CGen2StoreText>(hub, "storeTextButton", [](WindowDriver& window) {
                window.type("lineEdit", "Dock 7");
                boxAfterClick(window, "okButton");
            });
        });
        // The six characters are followed by a zero, and the "ab" written to byte 3 before is
        // replaced by the 6B of the text.
        QCOMPARE(device.tag().memory(Bank::User).left(7), hexBytes("44 6F 63 6B 20 37 00"));
    }

    void lifeOfATag()
    {
        const QString newId = "01-23-45-67-89-AB-CD-EF";
        const QString witnessId = nxpTag().idText();
        SimulatedReader device(passiveReader().withTag(plainTag()));
        Program program;
        program.attach(device);
        program.finishJobs();

        scanAndOpenHub(program, device.tag().idText(), [&](WindowDriver& hub) {
            protectUserBank(hub);
            openFromHub<CGen2SetEPCDialog>(hub, "setEPCButton", [](WindowDriver& window) {
                // The slider counts words, so 4 makes room for the eight bytes typed next.
                window.setValue("newEpcSizeSlider", 4);
                window.type("newEpc1Edit", "0123456789abcdef");
                boxAfterClick(window, "okButton");
            });
            QCOMPARE(hub.text("tagIdEdit"), newId);
        });
        QCOMPARE(device.tag().memory(Bank::User).left(2), hexBytes("CAFE"));
        // These two bytes in front of the EPC carry its length in words in their top five bits,
        // and 4 shifted left by 11 is 0x2000. A stale length would make the tag report its id cut
        // short or too long.
        QCOMPARE(device.tag().memory(Bank::Epc).mid(2, 2), hexBytes("2000"));

        // The tag now answers with its new id, so it has to be scanned again and opened from the
        // row of that id.
        scanAndOpenHub(program, newId, [&](WindowDriver& hub) {
            hub.type("accessPasswordEdit", "11223344");
            setPassword(hub, "Kill", "11223344", "55667788");
            // The password typed into the hub is forgotten after the change and must be entered
            // again for further work.
            QCOMPARE(hub.text("accessPasswordEdit"), "00-00-00-00");
            openFromHub<CGen2KillDialog>(hub, "killTagButton", [&](WindowDriver& window) {
                // The access password is tried first to show that it does not kill the tag. The
                // dialog stays open after the failure, so the kill password can be typed next.
                window.type("passwordLineEdit", "11223344");
                window.click("okButton");
                QCOMPARE(window.pane(), "-- Could not kill tag - ERROR -- \n Wrong password...");
                window.type("passwordLineEdit", "55667788");
                QCOMPARE(boxAfterClick(window, "okButton"), "Kill: Killed tag " + newId);
            });
        });

        // A tag that comes later in each round shows when the scan has passed the dead one.
        device.addTag(nxpTag());
        // Removes the old rows, so a row with the dead tag's id could come just from a new answer.
        program.ui().click("clearTagsButton");
        program.scanUntilShown(witnessId);
        QVERIFY(!program.row(newId).isValid());
    }
};

VESMIRA_TEST(Gen2JourneyTest)
#include "Gen2JourneyTest.moc"
