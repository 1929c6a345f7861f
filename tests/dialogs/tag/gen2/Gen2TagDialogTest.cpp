/*
 * Drives the Gen2 tag dialog against a simulated reader and tag, and checks both what the window
 * shows and what reaches the device. A test sets up a Bench and hands openHub a script that works
 * the dialog while exec is still running; the result of exec and the tag's memory can be checked
 * afterwards. Opening the dialog already reads from the tag, so tests that count or compare reads
 * clear the device's log first.
 */
#include "CGen2PassDialog.h"
#include "CGen2SetEPCDialog.h"
#include "CGen2TagDialog.h"
#include "Gen2TestSupport.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QTemporaryDir>

using namespace Sim;

namespace {

// Takes the dialog from the caller, so that a test can open the same one twice and catch state
// that survives a run. A QCOMPARE that fails inside a script only leaves the script's lambda; the
// rest of the test still runs.
int openHub(CGen2TagDialog& hub, Bench& bench, const ModalScript::Script& script, uint antennaId = 0)
{
    return driveExec(
        hub, [&] { return hub.exec(bench.reader(), bench.tagId(), antennaId); }, script);
}

int openHub(Bench& bench, const ModalScript::Script& script, uint antennaId = 0)
{
    CGen2TagDialog hub;
    return openHub(hub, bench, script, antennaId);
}

// The fill byte is not 00, so that untouched memory can be told from zeroed memory.
ReaderSpec readerWithUserBytes(int size)
{
    return passiveReader().withTag(plainTag().withMemory(Bank::User, QByteArray(size, '\xC5')));
}

/// The chip controls that are shown.
QString chipControls(const WindowDriver& hub)
{
    // The names come out in the order of this list, so expected strings must keep to it. With no
    // control shown the result is empty.
    QStringList shown;
    for (const char* name : {"nxpBox", "nxpSetReadProtectButton", "nxpConfigWordButton", "nxpG2iLDemoButton",
                             "nxpI2CDemoButton", "amsBox", "amsSL900ADemoButton", "emBox", "em4325DemoButton"}) {
        if (hub.isVisible(name))
            shown << name;
    }
    return shown.join(' ');
}

bool isBold(const QModelIndex& cell)
{
    return cell.data(Qt::FontRole).value<QFont>().bold();
}

} // namespace

// Qt Test runs the private slots as tests, and takes the rows for a test from the slot of the same
// name that ends in _data.
class Gen2TagDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void namesTheChipOnTheTagsAntenna()
    {
        // The tag is on antenna 3 of four, and the dialog is opened with 3 to match. The first
        // four TID bytes name the chip; the other four come back as the serial number 0x0137FF00.
        Bench bench(passiveReader()
                        .withName("Dock", "Hall")
                        .withAntennas(4)
                        .withTag(plainTag().onAntennas({3}).withMemory(Bank::Tid, hexBytes("E2003412 0137FF00"))));
        const int result = openHub(
            bench,
            [&](WindowDriver& hub) {
                QCOMPARE(hub.text("tagIdEdit"), bench.tagId());
                QCOMPARE(hub.text("readerIdEdit"), "Dock @ Hall");
                QCOMPARE(hub.text("manufacturerInfoEdit"), "Alien Technology");
                QCOMPARE(hub.text("modelInfoEdit"), "Higgs 3");
                QCOMPARE(hub.text("userMemSizeInfoEdit"), "64 Bytes");
                QVERIFY(hub.isVisible("serialNrLineEdit"));
                QCOMPARE(hub.text("serialNrLineEdit"), "0x0137FF00");
                QCOMPARE(hub.pane(), "-- Load tag informations - OK --");
                hub.click("okButton");
            },
            3);
        QCOMPARE(result, int(QDialog::Accepted));

        // This time antenna 0 is passed. The whole log must be one read, so a command that selects
        // an antenna would fail the comparison.
        bench.device().clearLog();
        openHub(bench, [](WindowDriver&) {});
        QCOMPARE(bench.device().commands(), {Command::ReadTag});
    }

    void offersWhatTheChipHas()
    {
        const QString nxp = "nxpBox nxpSetReadProtectButton";
        const QString configWord = nxp + " nxpConfigWordButton";
        // Pairs the first TID bytes with the controls they bring up: E2006001 expects the NXP box
        // and the read protect button, E2001105 expects nothing.
        const std::pair<QByteArray, QString> chips[] = {
            {"E2006807", configWord + " nxpG2iLDemoButton"},
            {"E2006001", nxp},
            {"E200680B", configWord},
            {"E200680D", configWord + " nxpI2CDemoButton"},
            {"E2006D92", configWord},
            {"E2006894", configWord},
            {"E2006C12", configWord},
            {"E202F900", "amsBox amsSL900ADemoButton"},
            {"E202F123", "amsBox"},
            {"E200B040", "emBox em4325DemoButton"},
            {"E200B001", "emBox"},
            {"E2001105", ""},
        };
        // One dialog for all, so that anything left over from the previous chip shows.
        Bench bench(passiveReader().withTag(plainTag()));
        CGen2TagDialog dialog;
        for (const auto& chip : chips) {
            bench.device().changeTag(0, [&](SimulatedTag& tag) { tag.withMemory(Bank::Tid, hexBytes(chip.first)); });
            openHub(dialog, bench, [&](WindowDriver& hub) {
                QCOMPARE(chipControls(hub), chip.second);
                // These TIDs end after four bytes, which leaves no serial number to show.
                QVERIFY(!hub.isVisible("serialNrLabel"));
            });
        }
    }

    void opensAfreshAfterFourFailedReads()
    {
        Bench bench(passiveReader().withTag(nxpTag().withMemory(Bank::User, hexBytes("0102"))));
        CGen2TagDialog dialog;
        // Leaves a recognised chip, the User bank and a filled table behind, all of which the next
        // opening must reset.
        openHub(dialog, bench, [](WindowDriver& hub) { readBank(hub, "User"); });

        bench.device().clearLog();
        bench.device().answerAlways(Command::ReadTag, Status::MemoryLocked);
        openHub(dialog, bench, [&](WindowDriver& hub) {
            // A failing read is tried four times before the opening gives up; when it succeeds,
            // one is enough.
            QCOMPARE(bench.device().count(Command::ReadTag), 4);
            QVERIFY(hub.pane().startsWith("-- Could not read Informations - ERROR"));
            QCOMPARE(hub.text("modelInfoEdit"), "");
            QCOMPARE(chipControls(hub), "");
            QCOMPARE(hub.text("memBankBox"), "Reserved");
            QCOMPARE(memoryTable(hub)->rowCount(), 0);
            QVERIFY(!hub.isVisible("setMemButton") && !hub.isEnabled("exportMemButton"));

            bench.device().clearFaults();
            hub.click("refreshTIDButton");
            QCOMPARE(hub.text("modelInfoEdit"), "UCODE G2iL+");
        });
    }

    void refusesOtherKindsOfTagAndASecondRun()
    {
        // No script is there to close the window, so exec has to return by itself. Its 0 is the
        // value of QDialog::Rejected.
        CGen2TagDialog dialog;
        Bench active(activeReader().withTag(beaconTag()));
        QCOMPARE(dialog.exec(active.reader(), active.tagId(), 1), 0);

        Bench bench(passiveReader().withTag(plainTag()));
        openHub(dialog, bench, [&](WindowDriver& hub) {
            // Calls exec while the first run is still open. It must return without replacing the
            // tag of the run in progress.
            QCOMPARE(dialog.exec(bench.reader(), "11-22", 0), 0);
            QCOMPARE(hub.text("tagIdEdit"), bench.tagId());
        });
        QVERIFY(!dialog.findChild<QkivGen2Tag*>());
    }

    void failsOnceItsReaderIsReplaced()
    {
        Bench bench(readerWithUserBytes(8));
        openHub(bench, [&](WindowDriver& hub) {
            // The device is back before the read starts, yet the read must fail: the dialog
            // belongs to the reader that was unplugged and does not move over to the one attached
            // later.
            QVERIFY(bench.unplug());
            QCOMPARE(bench.attach(), QkivReaderManager::ADD_OK);
            readBank(hub, "User");
            QCOMPARE(hub.pane(), "-- Could not read from tag - ERROR --");
            QCOMPARE(hub.paneState(), StatusPane::Error);
        });
    }

    void readsABankInChunks_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("reads");
        // The fields are bank, word address, password and count. A full chunk is 200 bytes, or 100
        // words, so the second request starts at word 0x0064 and the third at 0x00c8.
        const QString first = "03 0000 00000000 00";
        const QString second = "03 0064 00000000 00";
        QTest::newRow("reserved") << "Reserved" << 8 << QStringList{"00 0000 00000000 08"};
        QTest::newRow("short") << "User" << 64 << QStringList{first};
        // A full chunk does not tell whether more follows, so a second request is made. That it
        // brings no further bytes must still count as success.
        QTest::newRow("ends with a chunk") << "User" << 200 << QStringList{first, second};
        QTest::newRow("long") << "User" << 416 << QStringList{first, second, "03 00c8 00000000 00"};
    }

    void readsABankInChunks()
    {
        QFETCH(QString, bank);
        QFETCH(int, size);
        QFETCH(QStringList, reads);
        Bench bench(readerWithUserBytes(size));
        openHub(bench, [&](WindowDriver& hub) {
            bench.device().clearLog();
            readBank(hub, bank);
            QCOMPARE(accesses(bench.device(), Command::ReadTag), reads);
            QCOMPARE(hub.pane(), QString("-- Read %1 Bytes - OK --").arg(size));
            QCOMPARE(memoryTable(hub)->rowCount(), size / 8);
            QCOMPARE(memoryTable(hub)->headerData(7, Qt::Horizontal).toString(), "0x07");
            // Cells of the User bank open an editor, those of the Reserved bank do not.
            QCOMPARE(typeIntoCell(hub, 0, "1"), bank == "User");
        });
    }

    void aFailedReadLeavesTheTableEmpty()
    {
        Bench bench(readerWithUserBytes(210));
        openHub(bench, [&](WindowDriver& hub) {
            const auto verifyEmpty = [&] {
                QCOMPARE(memoryTable(hub)->rowCount(), 0);
                QCOMPARE(hub.text("memSizeEdit"), "- Bytes");
                QVERIFY(!hub.isEnabled("setMemButton") && !hub.isEnabled("exportMemButton"));
            };
            readBank(hub, "User");
            bench.device().answerOnce(Command::ReadTag, Status::MemoryOverrun);
            hub.click("readMemButton");
            QCOMPARE(hub.paneState(), StatusPane::MemoryOverrun);
            verifyEmpty();

            // The 210 bytes take two chunks. The first still arrives and the second fails, and the
            // 200 bytes already read must not stay in the table as if they were the bank.
            bench.device().addFault(CommandFault::on(Command::ReadTag).answer(Status::TagNotInRange).fromCall(2));
            hub.click("readMemButton");
            QCOMPARE(hub.paneState(), StatusPane::TagUnreachable);
            verifyEmpty();

            hub.type("accessPasswordEdit", "1122334");
            QCOMPARE(boxAfterClick(hub, "readMemButton"), "Error: The access password is not a valid!");
        });
    }

    void survivesBeingClosedBetweenTwoChunks()
    {
        Bench bench(readerWithUserBytes(416));
        CGen2TagDialog dialog;
        openHub(dialog, bench, [&](WindowDriver& hub) {
            bench.device().clearLog();
            hub.select("memBankBox", "User");
            // Queued, so that the dialog is not closed here but when events are next processed,
            // with readMem already at work. Of the three chunks that 416 bytes take, only one may
            // then be requested.
            QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
            dialog.readMem();
            QCOMPARE(bench.device().count(Command::ReadTag), 1);
        });
    }

    void refusesEntriesThatAreNoByteOfAWord()
    {
        Bench bench(readerWithUserBytes(8));
        openHub(bench, [&](WindowDriver& hub) {
            // Five bytes in place of eight leave the third word with its first byte only.
            bench.device().answerOnce(Command::ReadTag, hexBytes("C5C5C5C5C5"));
            readBank(hub, "User");
            // The first three entries are not hexadecimal, too long, and signed, which Qt's own
            // number conversion would accept. Offsets 4 and 5 lie in the incomplete word, so even
            // a valid 11 is refused there.
            const struct
            {
                int offset;
                const char* entry;
                const char* shown;
            } cases[] = {{0, "1g", "C5"}, {1, "abc", "C5"}, {2, "+1", "C5"}, {4, "11", "C5"}, {5, "11", ""}};
            for (const auto& refused : cases) {
                ModalAnswers modals;
                modals.expectBox();
                // True only means that the editor opened and closed again. The refusal shows in
                // the box, the old text and the missing bold type.
                QVERIFY(typeIntoCell(hub, refused.offset, refused.entry));
                QCOMPARE(modals.texts(), {"The data written in the memory table are not valid!"});
                QCOMPARE(memoryCell(hub, refused.offset).data().toString(), refused.shown);
                QVERIFY(!isBold(memoryCell(hub, refused.offset)));
            }
            hub.click("setMemButton");
            QCOMPARE(bench.device().count(Command::WriteTag), 0);
        });
    }

    void writesOnlyTheFailedWordAgain()
    {
        Bench bench(readerWithUserBytes(16));
        openHub(bench, [&](WindowDriver& hub) {
            readBank(hub, "User");
            // Offset 13 is the second byte of word 6, offset 2 the first byte of word 1. Edited in
            // falling order, they are written in rising order.
            QVERIFY(typeIntoCell(hub, 13, "fe") && typeIntoCell(hub, 2, "a"));
            QCOMPARE(memoryCell(hub, 2).data().toString(), "0A");
            QVERIFY(isBold(memoryCell(hub, 2)) && !isBold(memoryCell(hub, 3)));

            // Hits the first write, that of word 1. Word 6 is still written after it, so one
            // failure does not end the run.
            bench.device().answerOnce(Command::WriteTag, Status::MemoryLocked);
            hub.click("setMemButton");
            QVERIFY(hub.pane().startsWith(
                "-- Could not write to tag! \nResult: \n\n@ 0x0001: 0a-c5 Error\n@ 0x0006: c5-fe OK - ERROR"));
            QCOMPARE(hub.paneState(), StatusPane::MemoryLocked);

            // Word 6 is no longer pending, so this click sends word 1 alone, again together with
            // its unedited byte c5.
            hub.click("setMemButton");
            QCOMPARE(hub.pane(), "-- Wrote data to tag memory - OK --\nResult: \n\n@ 0x0001: 0a-c5 OK");
            QCOMPARE(bench.device().tag().memory(Bank::User), hexBytes("C5C50AC5 C5C5C5C5 C5C5C5C5 C5FEC5C5"));
        });
    }

    void exportsTheBankAsEdited()
    {
        const QTemporaryDir folder;
        Bench bench(readerWithUserBytes(8));
        openHub(bench, [&](WindowDriver& hub) {
            // Three bytes must export as three values, without padding to a word or a row. The
            // edit that follows goes into the file although it was never written to the tag.
            bench.device().answerOnce(Command::ReadTag, hexBytes("C5C5FF"));
            readBank(hub, "User");
            QVERIFY(typeIntoCell(hub, 1, "B"));
            ModalAnswers modals;
            modals.expectFileDialog(folder.filePath("bank.csv"));
            hub.click("exportMemButton");
            QVERIFY(modals.last().proposedFile.contains("TagMemory_" + bench.tagId() + "_User_Data_2"));
            QCOMPARE(readFile(folder.filePath("bank.csv")), "c5;0b;ff;");
        });
    }

    void showsTheIdThatAFailedSetEpcLeft()
    {
        Bench bench(passiveReader().withTag(plainTag().withId(hexBytes("11112222"))));
        // The first write puts ABCD into the first word and the second is refused. 11-11-22-22
        // thus becomes AB-CD-22-22, which is neither the old ID nor the one asked for.
        bench.device().addFault(CommandFault::on(Command::WriteTag).answer(Status::MemoryLocked).onCall(2));
        openHub(bench, [&](WindowDriver& hub) {
            driveDialog<CGen2SetEPCDialog>([&] { hub.click("setEPCButton"); },
                                           [](WindowDriver& window) {
                                               window.setValue("newEpcSizeSlider", 1);
                                               window.type("newEpc1Edit", "ABCD");
                                               window.click("okButton");
                                               QVERIFY(window.pane().startsWith("-- Could not set epc - ERROR"));
                                               window.click("cancelButton");
                                           });
            QCOMPARE(bench.tagId(), "AB-CD-22-22");
            // The window was left with its cancel button, so the hub has to take up the new ID
            // even when that window is not accepted.
            QCOMPARE(hub.text("tagIdEdit"), "AB-CD-22-22");
        });
    }

    void closesOnlyWhenReadProtectIsSet()
    {
        Bench bench(passiveReader().withTag(nxpTag().withAccessPassword(hexBytes("AABBCCDD"))));
        const int result = openHub(bench, [&](WindowDriver& hub) {
            const auto prompt = [&](const ModalScript::Script& script) {
                driveDialog<CGen2PassDialog>([&] { hub.click("nxpSetReadProtectButton"); }, script);
            };
            prompt([](WindowDriver& window) {
                QCOMPARE(window.text("textLabel"), "Enter access password:");
                // One digit is missing, so the prompt itself objects and stays open, and no
                // command goes out.
                window.type("passwordLineEdit", "aabbccd");
                QCOMPARE(boxAfterClick(window, "okButton"), "Error: The password is not a valid!");
                window.click("cancelButton");
            });
            QCOMPARE(bench.device().count(Command::CustomTagCommand), 0);

            // Confirms the prompt without entering the tag's password. The command fails and the
            // hub stays open for another try.
            prompt([](WindowDriver& window) { window.click("okButton"); });
            QVERIFY(hub.pane().startsWith("-- Could not set ReadProtect - ERROR"));

            // Has to be in place before the prompt is confirmed, because success brings up a
            // message box.
            ModalAnswers modals;
            modals.expectBox();
            prompt([](WindowDriver& window) {
                window.type("passwordLineEdit", "aabbccdd");
                window.click("okButton");
            });
            QCOMPARE(modals.last().title, "Set ReadProtect");
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(bench.device().tag().isReadProtected());
    }
};

VESMIRA_TEST(Gen2TagDialogTest)
#include "Gen2TagDialogTest.moc"
