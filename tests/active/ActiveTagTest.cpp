/*
 * Drives the dialog for one active tag and compares the tag's memory banks with what the dialog
 * shows and writes. The settings tabs are views of banks 253 and 254, while the memory table edits
 * a user bank as a whole. Several tests change a bank behind the dialog's back with setBank(),
 * between tab visits or openings, to see what it remembers and what it reads again.
 */
#include "ActiveBench.h"
#include "CTesk01TagDialog.h"
#include "Jobs.h"
#include "Program.h"
#include "TestRunner.h"

#include <QTableView>

using namespace Sim;

class ActiveTagTest : public QObject
{
    Q_OBJECT

    using TagBench = ActiveBench<CTesk01TagDialog>;

private slots:
    void opensFromTheTreeDuringAScan()
    {
        SimulatedReader device(activeReader().withReadRate(20).withTag(activeTag()));
        Program program;
        program.attach(device);
        program.request(Jobs::startScan());
        driveDialog<CTesk01TagDialog>([&] { program.chooseFromMenu("04-00-00-2A", "Settings"); },
                                      [&](WindowDriver& window) {
                                          QVERIFY(device.isScanning());
                                          QCOMPARE(window.text("userMemSizeInfoEdit"), "480 Bytes");
                                          QCOMPARE(window.value("sendIntervalBox"), 1000);
                                          QCOMPARE(window.text("attenuationLabel"), "2 dBm");
                                          window.setValue("sendIntervalBox", 5000);
                                          window.click("setSendIntervalButton");
                                          // 5000 ms is 0x1388, held in bytes 5 and 6 counted from
                                          // 0. Comparing all twelve bytes also guards their
                                          // neighbours.
                                          QCOMPARE(device.tag().memory(Bank{254}),
                                                   hexBytes("00000002 00 1388 0000000000"));
                                          QCOMPARE(window.pane(), "-- Write timeout setting - OK --");
                                      });
    }

    void editsABankAndWritesItWhole()
    {
        TagBench bench(activeReader().withTag(activeTag().withMemory(Bank{3}, hexBytes("00-FF-10"))));
        bench.openTag([&](WindowDriver& window) {
            window.select("memBankBox", "User Bank 3");
            window.click("readMemButton");
            QCOMPARE(window.pane(), "-- Read 3 Bytes - OK --");
            QAbstractItemModel* table = window.find<QTableView>("memoryTableView")->model();
            // The column is the byte's offset, and a single digit is completed: "a" becomes 0A.
            table->setData(table->index(0, 2), "a");
            // The bank was read as three bytes, so column 5 lies past its end and must take
            // nothing.
            table->setData(table->index(0, 5), "11");
            QCOMPARE(table->index(0, 5).data().toString(), "");
            // "G" is not a hex digit. The box has to be expected before the edit, since it opens
            // during setData(), and the cell keeps FF.
            bench.modals.expectBox();
            table->setData(table->index(0, 1), "G");
            QCOMPARE(table->index(0, 1).data().toString(), "FF");

            window.click("setMemButton");
            QCOMPARE(bench.bank(3), hexBytes("00-FF-0A"));
            QVERIFY(window.pane().endsWith("@ 0x00: 00-ff-0a OK"));
            window.saveScreenshot("memory");
            window.select("memBankBox", "User Bank 4");
            // The table still belongs to bank 3; writing stays locked so that its bytes cannot
            // land in bank 4.
            QVERIFY(!window.isEnabled("setMemButton"));
        });
    }

    void readsButtonSettingsUntilItSucceedsAndKeepsAnUnknownMode()
    {
        TagBench bench(activeReader().withTag(activeTag().withMemory(Bank{253}, hexBytes("0102"))));
        bench.openTag([&](WindowDriver& window) {
            // Leaving the tab and coming back is what makes the dialog consider reading the
            // settings again.
            const auto revisit = [&] {
                window.showTab("Cyclic");
                window.showTab("On Button");
            };
            // Two bytes are too short for these settings, so the first visit must report an error.
            revisit();
            QCOMPARE(window.pane(), "-- Could not read Settings - ERROR --");
            bench.setBank(253, hexBytes("07-20-00"));
            revisit();
            revisit();
            // The count covers the bench's whole life, so one more read on any of the visits would
            // break it.
            QCOMPARE(bench.device().count(Command::ReadTag), 3);
            // The stored 0x20 is 32, but the dialog shows 15. Setting the mode alone must leave
            // the stored byte as it is.
            QCOMPARE(window.text("buttonAttenuationLabel"), "15 dBm");
            window.click("setButtonModeButton");
            QCOMPARE(bench.bank(253), hexBytes("07-20-00"));

            window.select("buttonModeBox", "Send Button ID");
            window.click("setButtonModeButton");
            window.click("setButtonAttenuationButton");
            // Now both are chosen: the mode becomes 01 and the shown 15 is written as 0F, with the
            // third byte kept.
            QCOMPARE(bench.bank(253), hexBytes("01-0F-00"));
        });
    }

    void anUnknownModeOfAnEarlierOpeningIsNotWritten()
    {
        // The bench keeps one dialog object for both openings, so mode 07 from the first could
        // linger in the second.
        TagBench bench(activeReader().withTag(activeTag().withMemory(Bank{253}, hexBytes("07-02-00"))));
        bench.openTag([](WindowDriver& window) { window.showTab("On Button"); });

        bench.setBank(253, hexBytes("01-02")); // too short to be read
        bench.openTag([&](WindowDriver& window) {
            window.showTab("On Button");
            window.click("setButtonModeButton");
            QCOMPARE(bench.bank(253), hexBytes("00-02")); // "Send ID", as shown
        });
    }

    void anOlderModelOffersNothing()
    {
        TagBench bench(activeReader().withTag(beaconTag().withId(hexBytes("03-00-00-01"))));
        bench.openTag([&](WindowDriver& window) {
            QCOMPARE(window.text("modelInfoEdit"), "TESK GEN 1.3");
            QVERIFY(!window.isEnabled("settingsBox") && !window.isEnabled("memoryBox"));
            QCOMPARE(window.paneState(), StatusPane::Ok);
        });
    }

    void staysOpenAndFailsAfterALoss()
    {
        TagBench bench(activeReader().withTag(activeTag()));
        bench.openTag([&](WindowDriver& window) {
            // The reader does not vanish at once, hence the wait until the bench's pointer is
            // null. The dialog must then answer a click with an error.
            bench.reader()->destroy();
            QTRY_VERIFY(!bench.reader());
            window.click("readMemButton");
            QCOMPARE(window.pane(), "-- Could not read from tag - ERROR --");
        });
    }
};

VESMIRA_TEST(ActiveTagTest)
#include "ActiveTagTest.moc"
