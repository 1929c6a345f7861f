/*
 * Tests the Gen2 operation dialogs one by one, each opened directly for a tag of a simulated
 * reader. run opens a dialog with a script and returns its result, and many tests call it twice on
 * the same object to see what the dialog forgets or shows anew. Rejected input is checked against
 * the device's log, which must stay empty, and accepted input against the tag's memory or the
 * command's payload.
 */
#include "CGen2KillDialog.h"
#include "CGen2LockDialog.h"
#include "CGen2SetEPCDialog.h"
#include "CGen2SetPasswordDialog.h"
#include "CGen2StoreText.h"
#include "Gen2TestSupport.h"
#include "TagPasswordEdit.h"
#include "TestRunner.h"

using namespace Sim;

namespace {

int run(Gen2OperationDialog& dialog, QkivGen2Tag* tag, const ModalScript::Script& script)
{
    return driveExec(
        dialog, [&] { return dialog.exec(tag); }, script);
}

/// The texts of the EPC edits that are shown.
QStringList epcEdits(const WindowDriver& window)
{
    QStringList texts;
    for (const char* name : {"newEpc1Edit", "newEpc2Edit", "newEpc3Edit", "newEpc4Edit"}) {
        // Hidden edits are left out, so the length of the list also tells how many edits the
        // current EPC size needs.
        if (window.isVisible(name))
            texts << window.text(name);
    }
    return texts;
}

} // namespace

class Gen2OperationsTest : public QObject
{
    Q_OBJECT

private slots:
    void anIncompletePasswordSendsNothingAndIsForgotten()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        CGen2KillDialog kill;
        CGen2LockDialog lock;
        CGen2SetEPCDialog setEpc;
        CGen2SetPasswordDialog setPassword;
        // The entries refer to the dialogs above instead of owning them, and setPassword stands in
        // two entries because it has two password fields. In the last one the current password
        // keeps its valid zeros, so the new one is what gets refused.
        const struct
        {
            Gen2OperationDialog& dialog;
            QString field;
            QString box;
        } cases[] = {
            {kill, "passwordLineEdit", "Error: The password is not a valid!"},
            {lock, "passwordLineEdit", "Error: The password is not a valid!"},
            {setEpc, "currentPasswordLineEdit", "Error: The current password is not a valid!"},
            {setPassword, "currentPasswordLineEdit", "Error: The current password is not a valid!"},
            {setPassword, "newPasswordLineEdit", "Error: The new password is not a valid!"},
        };
        for (const auto& entry : cases) {
            const int result = run(entry.dialog, bench.tag(), [&](WindowDriver& window) {
                // Seven of the eight digits, so the last byte is incomplete.
                window.type(entry.field, "1122334");
                QCOMPARE(boxAfterClick(window, "okButton"), entry.box);
                window.click("cancelButton");
            });
            QCOMPARE(result, int(QDialog::Rejected));
            // Opens the same dialog again: the digits of the cancelled attempt must not be waiting
            // there, and the field is back at zeros.
            run(entry.dialog, bench.tag(), [&](WindowDriver& window) {
                QCOMPARE(window.find<TagPasswordEdit>(entry.field)->text(), "00-00-00-00");
            });
        }
        // Covers all entries at once. Neither the refused input nor the opening of the dialogs may
        // have sent a command.
        QVERIFY(bench.device().commands().isEmpty());
    }

    void lockDescribesAndSendsTheChoice_data()
    {
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("description");
        // The first byte is the action and the second the memory. From the rows: Unlock is 00,
        // Lock 01, Permalock 02 and both together 03, while the kill password is 00, the access
        // password 01, EPC 02 and User 04.
        QTest::addColumn<QByteArray>("modeAndSpace");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("unlock") << "EPC"
                                << "Unlock"
                                << "bank is writeable from either" << hexBytes("0002") << "Unlocked";
        QTest::newRow("lock") << "Access password"
                              << "Lock"
                              << "location is readable and writeable from the secured" << hexBytes("0101") << "Locked";
        QTest::newRow("permalock") << "User"
                                   << "Permalock"
                                   << "bank is permanently writeable" << hexBytes("0204") << "Locked";
        QTest::newRow("both") << "Kill password"
                              << "Lock & Permalock"
                              << "location is not readable" << hexBytes("0300") << "Locked";
    }

    void lockDescribesAndSendsTheChoice()
    {
        QFETCH(QString, space);
        QFETCH(QString, action);
        QFETCH(QString, description);
        QFETCH(QByteArray, modeAndSpace);
        QFETCH(QString, outcome);
        Bench bench(passiveReader().withTag(plainTag().withAccessPassword(hexBytes("11223344"))));
        CGen2LockDialog dialog;
        const int result = run(dialog, bench.tag(), [&](WindowDriver& window) {
            window.select("lockMemoryBox", space);
            window.select("lockActionBox", action);
            QVERIFY(window.text("descriptionLabel").contains(description));
            // The password field still holds zeros, which the tag refuses. The dialog stays open
            // with the error, and the choice made above is used again for the second attempt.
            window.click("okButton");
            QCOMPARE(window.pane(), "-- Could not lock tag - ERROR -- \n Wrong password...");

            window.type("passwordLineEdit", "11223344");
            // The outcome is both the title of the box and the start of its text, as in "Locked:
            // Locked tag" and the id.
            QCOMPARE(boxAfterClick(window, "okButton"), outcome + ": " + outcome + " tag " + bench.tagId());
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Takes the last payload because the refused attempt comes before it. Its final six bytes
        // are action, memory and the four bytes of the password.
        QCOMPARE(bench.device().payloads(Command::LockTag).last().right(6), modeAndSpace + hexBytes("11223344"));

        // On the next opening the choice is back at its defaults, so a permanent lock is not
        // preselected for another tag.
        run(dialog, bench.tag(), [](WindowDriver& window) {
            QCOMPARE(window.text("lockActionBox") + " " + window.text("lockMemoryBox"), "Unlock EPC");
            QCOMPARE(window.pane(), "");
        });
    }

    void resizingTheEpcKeepsWhatWasTyped()
    {
        Bench bench(passiveReader().withTag(plainTag().withId(hexBytes("11223344"))));
        CGen2SetEPCDialog dialog;
        run(dialog, bench.tag(), [&](WindowDriver& window) {
            QCOMPARE(boxAfterClick(window, "okButton"), "Error: EPC is the same!\nOld: 11-22-33-44\nNew: 11-22-33-44");
            // Three bytes in a field sized for two words, which is four bytes, so the input is
            // incomplete.
            window.type("newEpc1Edit", "aabbcc");
            QCOMPARE(boxAfterClick(window, "okButton"), "Error: The new epc is not a valid!");

            window.setValue("newEpcSizeSlider", 3);
            // Three words are six bytes. The three typed bytes are kept and the new room is filled
            // with zeros.
            QCOMPARE(epcEdits(window), {"AA-BB-CC-00-00-00"});
            window.setValue("newEpcSizeSlider", 31);
            QCOMPARE(window.text("newEpcSizeLabel"), "62 Bytes");
            QCOMPARE(epcEdits(window).size(), 4);
            window.type("newEpc4Edit", "1234");
            // 31 words are 62 bytes: the 3 typed first, 57 zeros and the 2 typed into the last
            // edit.
            QCOMPARE(dialog.getNewEPC(), hexBytes("AABBCC") + QByteArray(57, '\0') + hexBytes("1234"));
            window.setValue("newEpcSizeSlider", 1);
            // Shrinking cuts from the end, so the first word of what was typed remains.
            QCOMPARE(epcEdits(window), {"AA-BB"});
        });
        QVERIFY(bench.device().commands().isEmpty());
    }

    void setsAOneWordAndAnEmptyEpc()
    {
        Bench bench(passiveReader().withTag(plainTag().withId(hexBytes("1122"))));
        CGen2SetEPCDialog dialog;
        run(dialog, bench.tag(), [](WindowDriver& window) {
            QCOMPARE(epcEdits(window), {"11-22"});
            QVERIFY(!window.isVisible("zeroLabel"));
            window.type("newEpc1Edit", "beef");
            QCOMPARE(boxAfterClick(window, "okButton"), "Set EPC: Set EPC to BE-EF.");
        });
        QCOMPARE(bench.tagId(), "BE-EF");

        run(dialog, bench.tag(), [](WindowDriver& window) {
            window.setValue("newEpcSizeSlider", 0);
            // With no words there is nothing to type, so the label takes the place of the edits.
            // The empty EPC is still a valid choice and is written.
            QVERIFY(window.isVisible("zeroLabel") && epcEdits(window).isEmpty());
            QCOMPARE(boxAfterClick(window, "okButton"), "Set EPC: Set EPC to <zero>.");
        });
        QVERIFY(bench.device().tag().id().isEmpty());

        // An id that is not hex gives no EPC to edit. No script is there to close the dialog, so
        // exec must return 0 without waiting for the user.
        QkivGen2Tag notHex("no id", bench.passive());
        QCOMPARE(dialog.exec(&notHex), 0);
    }

    void storesTextPaddedToTheBank()
    {
        // The size is given because the text contains a zero byte, which would otherwise end it.
        // The 12 bytes are 8 of text, the zero and 3 left over.
        Bench bench(passiveReader().withTag(plainTag().withMemory(Bank::User, QByteArray("<b>\xE4</b>\0old", 12))));
        CGen2StoreText dialog;
        run(dialog, bench.tag(), [](WindowDriver& window) {
            // The text ends at the zero, so "old" is not shown. The tags appear as typed and are
            // not taken for markup, and the byte E4 is read as Latin-1.
            QCOMPARE(window.text("textBrowser"), "<b>ä</b>");
            QCOMPARE(window.paneState(), StatusPane::Ok);
            window.type("lineEdit", "Hi");
            QCOMPARE(boxAfterClick(window, "okButton"), "Store text: Stored the text \"Hi\" successful.");
        });
        // The rest of the bank is filled with zeros, so nothing of the longer old text stays
        // behind the new one.
        QCOMPARE(bench.device().tag().memory(Bank::User), "Hi" + QByteArray(10, '\0'));

        run(dialog, bench.tag(), [](WindowDriver& window) {
            window.type("lineEdit", "More than twelve");
            window.type("passwordLineEdit", "1");
            // The refused password leaves the dialog open with the text still in place, so
            // correcting the password is enough to store it.
            QCOMPARE(boxAfterClick(window, "okButton"), "Error: The access password is not a valid!");
            window.type("passwordLineEdit", "00000000");
            boxAfterClick(window, "okButton");
        });
        // The bank holds 12 bytes, so the 16 characters were cut after "More than tw".
        run(dialog, bench.tag(), [](WindowDriver& window) { QCOMPARE(window.text("textBrowser"), "More than tw"); });
    }

    void aFailedReadShowsNoTextOfAnEarlierTag()
    {
        Bench bench(passiveReader().withTag(plainTag().withMemory(Bank::User, "Hello!")).withTag(nxpTag()));
        CGen2StoreText dialog;
        // Nothing is clicked here. Opening the dialog reads the first tag's text, which must not
        // reappear for the second tag.
        run(dialog, bench.tag(0), [](WindowDriver&) {});
        const int result = run(dialog, bench.tag(1), [](WindowDriver& window) {
            QCOMPARE(window.text("textBrowser"), "");
            QCOMPARE(window.paneState(), StatusPane::MemoryOverrun);
            window.type("lineEdit", "Hi");
            window.click("okButton");
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // The dialog was accepted, yet no write was sent to the tag whose bank could not be read.
        QCOMPARE(bench.device().count(Command::WriteTag), 0);
    }
};

VESMIRA_TEST(Gen2OperationsTest)
#include "Gen2OperationsTest.moc"
