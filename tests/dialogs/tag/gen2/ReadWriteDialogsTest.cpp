/*
 * Exercises three dialogs that read and write tag memory by bank, word address and word count, and
 * compares their fields and panes with the requests the simulated device received. The explicit
 * read dialog is given a tag object, while the generic and the simple one look their tag up from a
 * reader, a tag ID and an antenna. A common thread is the write button: it depends on a read of
 * the range that is set at the moment, so the scripts read before they write.
 */
#include "CGen2ExplicitReadDialog.h"
#include "CGen2KillDialog.h"
#include "CGen2LockDialog.h"
#include "CGen2SimpleTagDialog.h"
#include "CGenericReadWriteDialog.h"
#include "Gen2TestSupport.h"
#include "TestRunner.h"

using namespace Sim;

namespace {

// Serves the dialogs whose exec takes reader, tag ID and antenna. The caller keeps the dialog, so
// it can be run again to look for leftovers.
template <typename Dialog>
int run(Dialog& dialog, Bench& bench, uint antennaId, const ModalScript::Script& script)
{
    return driveExec(
        dialog, [&] { return dialog.exec(bench.reader(), bench.tagId(), antennaId); }, script);
}

void runExplicit(Bench& bench, const ModalScript::Script& script)
{
    CGen2ExplicitReadDialog dialog;
    driveExec(
        dialog, [&] { return dialog.exec(bench.tag()); }, script);
}

} // namespace

class ReadWriteDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void rewritesTheWordsThatWereRead()
    {
        Bench bench(passiveReader().withTag(plainTag().withMemory(Bank::User, hexBytes("0001 0a0b 0c0d 0e0f"))));
        runExplicit(bench, [&](WindowDriver& window) {
            window.select("memBankBox", "User");
            // Word 1 with a count of 2 covers bytes 2 to 5 of the bank, 0A-0B-0C-0D. The words on
            // either side must come through the write unchanged.
            window.setValue("wordAddressBox", 1);
            window.setValue("wordCountBox", 2);
            window.click("readButton");
            QCOMPARE(window.pane(), "-- Read data from tag - OK -- \nRead the data: 0A-0B-0C-0D");
            QCOMPARE(window.text("dataLineEdit"), "0A-0B-0C-0D");

            // Seven digits do not make whole bytes.
            window.type("dataLineEdit", "cafebab");
            QCOMPARE(boxAfterClick(window, "writeButton"), "Error: The data is not valid!");
            // Five bytes are typed, but the range that was read has two words, so 99 must not
            // reach the tag.
            window.type("dataLineEdit", "cafebabe99");
            window.click("writeButton");
            QCOMPARE(window.pane(), "-- Wrote data from tag - OK -- \nWrote the data: CA-FE-BA-BE");

            window.type("accessPasswordEdit", "1");
            for (const char* button : {"readButton", "writeButton"})
                QCOMPARE(boxAfterClick(window, button), "Error: The password is not valid!");
        });
        QCOMPARE(bench.device().tag().memory(Bank::User), hexBytes("0001 cafe babe 0e0f"));
        // One read and one write in all: neither opening the dialog nor a refused click may send
        // anything.
        QCOMPARE(bench.device().commands().size(), 2);
    }

    void anotherRangeMustBeReadBeforeItIsWritten()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        runExplicit(bench, [](WindowDriver& window) {
            QVERIFY(!window.isEnabled("writeButton"));
            const std::function<void()> changes[] = {[&] { window.select("memBankBox", "User"); },
                                                     [&] { window.setValue("wordAddressBox", 2); },
                                                     [&] { window.setValue("wordCountBox", 3); }};
            // Every change gets a fresh read first, which enables the button again. Otherwise the
            // second and third would pass merely because the first had disabled it.
            for (const auto& change : changes) {
                window.click("readButton");
                QVERIFY(window.isEnabled("writeButton"));
                change();
                QVERIFY(!window.isEnabled("writeButton"));
            }
        });
    }

    void anEmptyOrFailedReadRemovesTheMask()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        runExplicit(bench, [&](WindowDriver& window) {
            window.click("readButton");
            // Success without data, which is shown as a text of its own and not as an empty field.
            bench.device().answerOnce(Command::ReadTag, Status::Ok);
            window.click("readButton");
            QCOMPARE(window.text("dataLineEdit"), "<zero>");

            // A read that succeeds puts the field back to normal, so the failed one after it has
            // something to clear.
            window.click("readButton");
            bench.device().setTagPresent(false);
            window.click("readButton");
            QVERIFY(window.pane().startsWith("-- Could not read data from the tag - ERROR"));
            QCOMPARE(window.text("dataLineEdit"), "");

            // The field must take text after a failed read. The write then gets as far as the
            // device, as the pane's state shows that the tag is out of reach.
            window.type("dataLineEdit", "01-02-03-04");
            window.click("writeButton");
            QVERIFY(window.pane().startsWith("-- Could not write data from the tag - ERROR"));
            QCOMPARE(window.paneState(), StatusPane::TagUnreachable);
        });
    }

    void theGenericDialogPassesItsNumbersOn_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("passive") << false;
        QTest::newRow("active") << true;
    }

    void theGenericDialogPassesItsNumbersOn()
    {
        QFETCH(bool, active);
        Bench bench(active ? activeReader().withTag(beaconTag()) : passiveReader().withAntennas(4).withTag(plainTag()));
        // Fixed answers let the test use a bank number and an address that the simulated tag need
        // not have.
        bench.device().answerAlways(Command::ReadTag, hexBytes("010203"));
        bench.device().answerAlways(Command::WriteTag, Status::Ok);
        CGenericReadWriteDialog dialog;
        run(dialog, bench, 2, [&](WindowDriver& window) {
            // In the request 200 becomes c8 and 300 becomes 012c. The three bytes of the answer
            // are written back as they came, though they are not a whole number of words.
            window.setValue("memBankBox", 200);
            window.setValue("wordAddressBox", 300);
            window.setValue("wordCountBox", 3);
            window.type("accessPasswordEdit", "11223344");
            window.click("readButton");
            window.click("writeButton");
            QCOMPARE(accesses(bench.device(), Command::ReadTag), {"c8 012c 11223344 03"});
            QCOMPARE(accesses(bench.device(), Command::WriteTag), {"c8 012c 11223344 010203"});
            window.setValue("memBankBox", 1);
            QVERIFY(!window.isEnabled("writeButton"));
        });
        // Antenna 2 was passed to exec, yet this dialog sends no command to select it.
        QCOMPARE(bench.device().count(Command::SetWorkingAntenna), 0);

        // A second run must start from bank 0, address 0, no password and a count of 1. The log
        // still holds the first run, hence the look at its last entry.
        run(dialog, bench, 2, [&](WindowDriver& window) {
            window.click("readButton");
            QCOMPARE(accesses(bench.device(), Command::ReadTag).last(), "00 0000 00000000 01");

            // The new connection does not help the open dialog: its write still fails, because its
            // reader was unplugged.
            QVERIFY(bench.unplug());
            QCOMPARE(bench.attach(), QkivReaderManager::ADD_OK);
            window.click("writeButton");
            QCOMPARE(window.pane(), "-- Could not write data from the tag - ERROR --");
        });
    }

    void theSimpleDialogStartsAfreshLocksAndKills()
    {
        Bench bench(
            passiveReader().withAntennas(2).withTag(plainTag().onAntennas({2}).withKillPassword(hexBytes("55667788"))));
        CGen2SimpleTagDialog dialog;
        // With nothing set, the dialog reads the first word of the Reserved bank. The kill
        // password begins there, so 55667788 shows as 55-66.
        run(dialog, bench, 2, [](WindowDriver& window) {
            window.click("readButton");
            QCOMPARE(window.text("dataLineEdit"), "55-66");
        });
        QVERIFY(!dialog.findChild<QkivGen2Tag*>());

        run(dialog, bench, 0, [&](WindowDriver& window) {
            QCOMPARE(window.text("dataLineEdit"), "");
            QVERIFY(!window.isEnabled("writeButton"));
            driveDialog<CGen2LockDialog>([&] { window.click("lockButton"); },
                                         [](WindowDriver& lock) {
                                             lock.select("lockActionBox", "Lock");
                                             boxAfterClick(lock, "okButton");
                                         });
            // Comes after the lock, because a killed tag no longer answers.
            driveDialog<CGen2KillDialog>([&] { window.click("killButton"); },
                                         [](WindowDriver& kill) {
                                             kill.type("passwordLineEdit", "55667788");
                                             boxAfterClick(kill, "okButton");
                                         });
        });
        QVERIFY(bench.device().tag().isLocked(Bank::Epc));
        QVERIFY(bench.device().tag().isKilled());

        Bench active(activeReader().withTag(beaconTag()));
        QCOMPARE(dialog.exec(active.reader(), active.tagId(), 0), 0);
    }
};

VESMIRA_TEST(ReadWriteDialogsTest)
#include "ReadWriteDialogsTest.moc"
