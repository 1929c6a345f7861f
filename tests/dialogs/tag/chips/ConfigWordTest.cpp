/*
 * Checks how a chip's configuration word is displayed, polled and changed. The first tests build
 * CGen2NxpConfigWord from a layout and read its labels or let it poll a simulated tag; the others
 * click through CGen2NxpG2iLDialog and compare its labels with the words the device was asked to
 * write. Those words are masks of bits to flip, so sending one twice restores the old state.
 * Several tests inject faults to pin down what the dialogs show and send when a command fails.
 */
#include "CGen2NxpConfigWord.h"
#include "CGen2NxpG2iLDialog.h"
#include "ChipTestSupport.h"
#include "NxpChipLayout.h"
#include "TestRunner.h"

#include <QGridLayout>

using namespace Sim;

namespace {

/// "first cell+span name" of each group header.
QStringList headers(const QWidget& viewer)
{
    auto* grid = viewer.findChild<QGridLayout*>("bitGridLayout");
    QStringList texts;
    for (int cell = 0; cell < 16; ++cell) {
        // Not each number has a header, since one header can span several cells; missing ones are
        // skipped.
        if (auto* header = viewer.findChild<QLabel*>(QString("label_header_%1").arg(cell))) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(header), &row, &column, &rowSpan, &columnSpan);
            // A block of four grid rows holds eight cells, and the first cell sits in column 1. A
            // header in row 4, column 3 therefore starts at cell 4 / 4 * 8 + 3 - 1 = 10; the
            // integer division makes any row from 4 to 7 count the same.
            texts << QString("%1+%2 %3").arg(row / 4 * 8 + column - 1).arg(columnSpan).arg(header->text());
        }
    }
    return texts;
}

const NxpChipLayout& layoutOf(const QString& chip)
{
    const auto& all = NxpChipLayout::all();
    // The name has to match a layout exactly, because the result of the search is dereferenced
    // directly.
    return *std::find_if(all.begin(), all.end(), [&](const NxpChipLayout& layout) { return layout.chip == chip; });
}

} // namespace

/// The viewer of the configuration word and the G2iL+ demo.
class ConfigWordTest : public QObject
{
    Q_OBJECT

private slots:
    void headersMergeWithinARow()
    {
        // Cells 4 to 15 share one group name, yet two headers are expected: a header cannot run
        // past cell 7 into the next row.
        QCOMPARE(headers(CGen2NxpConfigWord(layoutOf("UCODE G2IC"))),
                 QStringList({"0+4 Indicator bits", "4+4 Permanent bits", "8+8 Permanent bits"}));
        const CGen2NxpConfigWord viewer(layoutOf("UCODE 7"));
        QCOMPARE(headers(viewer), QStringList({"0+2 Locked Memory", "2+1 Action bits", "3+1 Locked", "4+1 Action bits",
                                               "5+3 Locked Memory", "8+1 Locked Memory", "9+1 Perm bit",
                                               "10+5 Locked Memory", "15+1 Perm bit"}));
        QCOMPARE(viewer.findChild<QLabel*>("label_bit9")->text(), "Max Backscatter Strength");
        QVERIFY(viewer.findChild<QLabel*>("label_bit8")->text().contains("RFU<br/>0"));
    }

    void onlyTheExactReservedNameKeepsTheFormText()
    {
        // The groups hold 4 + 1 + 3 + 8 = 16 names, one for each cell. Both groups called A stay
        // apart because B lies between them, and of the three spellings only the exact "RFU" in
        // cell 2 leaves the form's own text in place.
        const NxpChipLayout layout{"",
                                   "Test",
                                   {{"A", {"rfu", "RFU ", "RFU", "b"}},
                                    {"B", {"c"}},
                                    {"A", {"d", "e", "f"}},
                                    {"C", {"g", "h", "i", "j", "k", "l", "m", "n"}}}};
        const CGen2NxpConfigWord viewer(layout);
        QCOMPARE(headers(viewer), QStringList({"0+4 A", "4+1 B", "5+3 A", "8+8 C"}));
        QCOMPARE(viewer.findChild<QLabel*>("label_bit0")->text(), "rfu");
        QCOMPARE(viewer.findChild<QLabel*>("label_bit1")->text(), "RFU ");
        QVERIFY(viewer.findChild<QLabel*>("label_bit2")->text().contains("RFU<br/>0"));
        QCOMPARE(viewer.findChild<QLabel*>("label_bit15")->text(), "n");
    }

    void thePollOutlastsFailuresButNotClosing()
    {
        // 0x8101 has bits 15, 8 and 0 set, which the viewer shows as ones in cells 0, 7 and 15.
        Bench bench(passiveReader().withTag(nxpTag(0x8101)));
        CGen2NxpConfigWord viewer(layoutOf("UCODE G2iL+"));
        driveForTag(viewer, bench, [&](WindowDriver& window) {
            window.type("accessPasswordEdit", "11223344");
            window.click("readButton");
            QTRY_COMPARE(window.paneState(), StatusPane::WrongPassword);
            // Changes the tag instead of the dialog: the poll that was just refused has to succeed
            // by itself on a later round, without another click.
            bench.device().changeTag(0, [](SimulatedTag& tag) { tag.withAccessPassword(hexBytes("11223344")); });
            QTRY_COMPARE(window.pane(), "-- Read Control Word - OK --");
            bench.device().answerAlways(Command::ReadTag, hexBytes("FF"));
            QTRY_COMPARE(window.pane(), "-- Could not read Control Word - ERROR --");
            // A failed read leaves the last good word in the cells; only the pane reports the
            // error.
            QCOMPARE(viewerCells(window), "1000000100000001");
            window.close();
        });
        // The same viewer object is opened again, so this shows that nothing survives closing:
        // cells, button, password and pane are back at their initial state.
        driveForTag(viewer, bench, [&](WindowDriver& window) {
            QCOMPARE(viewerCells(window), QString(16, 'X'));
            QCOMPARE(window.text("readButton"), "Start Read");
            QCOMPARE(window.text("accessPasswordEdit"), "00-00-00-00");
            QCOMPARE(window.pane(), "");
        });
    }

    void anIncompletePasswordStopsThePoll()
    {
        Bench bench(passiveReader().withTag(nxpTag()));
        CGen2NxpG2iLDialog demo;
        driveForTag(demo, bench, [&](WindowDriver& window) {
            ModalAnswers modals;
            // Two boxes are announced, one for each click below. Three hexadecimal digits do not
            // fill the password, so both the poll and the toggle complain.
            modals.expectBox();
            modals.expectBox();
            window.type("accessPasswordEdit", "112");
            window.click("readButton");
            // The box comes from the poll and not from the click itself, so it has to be waited
            // for. The button text then shows that the poll has stopped.
            QTRY_COMPARE(modals.shown().size(), 1);
            QCOMPARE(window.text("readButton"), "Start Read");
            window.click("easButton");
            QCOMPARE(modals.last().text, "The current password is not a valid!");
        });
        // The password is checked before anything is sent, so neither click costs a command.
        QVERIFY(bench.device().commands().isEmpty());
    }

    void aButtonWritesOnlyItsOwnBit_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // The text and colour describe the status label after the feature was switched on from
        // 0x8000, where all of these bits are clear.
        const auto row = [](const char* feature, const char* mask, const char* text, const QColor& colour) {
            QTest::newRow(feature) << feature << mask << text << colour;
        };
        row("eas", "0001", "Alarm", Qt::red);
        row("privacy", "0010", "On", Qt::red);
        row("digitalOut", "0020", "On", Qt::green);
        row("maxBackscatter", "0040", "On", Qt::green);
        row("transparent", "0400", "On", Qt::green);
        row("invertDigitalOut", "0800", "On", Qt::green);
    }

    void aButtonWritesOnlyItsOwnBit()
    {
        QFETCH(QString, feature);
        QFETCH(QString, mask);
        Bench bench(passiveReader().withTag(nxpTag(0x8000)));
        CGen2NxpG2iLDialog demo;
        driveForTag(demo, bench, [&](WindowDriver& window) {
            window.click(feature + "Button");
            QTEST(window.text(feature + "StatusLabel"), "text");
            QTEST(background(window, feature + "StatusLabel"), "colour");
            QCOMPARE(window.text(feature + "Button"), "Disable");
            // The tamper and battery labels have no button here and must look the same whichever
            // feature was toggled.
            QCOMPARE(background(window, "tamperStatusLabel"), Qt::green);
            QCOMPARE(background(window, "batteryStatusLabel"), Qt::red);
            window.click(feature + "Button");
            QCOMPARE(window.text(feature + "Button"), "Enable");
        });
        // Both clicks send the same mask. For eas, 8000 becomes 8001 and then 8000 again; a whole
        // word such as 8001 in the list would mean that other bits were written too.
        QCOMPARE(writtenWords(bench.device()), QStringList({mask, mask}));
    }

    void readProtectOffClearsWhatIsSet()
    {
        // Bit 0004 is the EPC protection and is already set; 0040 belongs to maxBackscatter and
        // has to survive.
        Bench bench(passiveReader().withTag(nxpTag(0x0044)));
        CGen2NxpG2iLDialog demo;
        driveForTag(demo, bench, [&](WindowDriver& window) {
            window.select("readProtectBox", "TID");
            window.click("readProtectButton");
            QCOMPARE(window.text("readProtectStatusLabel"), "EPC & TID");
            QCOMPARE(window.text("readProtectButton"), "Clear");
            window.select("readProtectBox", "OFF");
            QCOMPARE(window.text("readProtectButton"), "Set");
            window.click("readProtectButton");
            QCOMPARE(window.text("readProtectStatusLabel"), "No");
        });
        // Choosing TID flips 0002, so 0044 becomes 0046. OFF then flips just the two protection
        // bits that are set, 0002 + 0004 = 0006, which leaves 0040.
        QCOMPARE(writtenWords(bench.device()), QStringList({"0002", "0006"}));
    }

    void aFailedToggleStaysOnThePane()
    {
        Bench bench(passiveReader().withTag(nxpTag(0x0020)));
        bench.device().answerAlways(Command::WriteTag, Status::MemoryLocked);
        CGen2NxpG2iLDialog demo;
        driveForTag(demo, bench, [&](WindowDriver& window) {
            window.click("digitalOutButton");
            QVERIFY(window.pane().startsWith("-- Could not set Control Word - ERROR --"));
            QCOMPARE(window.paneState(), StatusPane::MemoryLocked);
            // The refused write changed nothing, so the label keeps showing bit 0020 as set.
            QCOMPARE(window.text("digitalOutStatusLabel"), "On");
        });
    }

    void aToggleWhoseReplyIsLostIsNotRepeatedBlind_data()
    {
        QTest::addColumn<bool>("readBack");
        QTest::newRow("read back") << true;
        QTest::newRow("not read back") << false;
    }

    void aToggleWhoseReplyIsLostIsNotRepeatedBlind()
    {
        QFETCH(bool, readBack);
        Bench bench(passiveReader().withTag(nxpTag(0x8000)));
        // The tag carries out the write and only the answer is missing. Sending the mask again
        // would flip the bit back, from 8001 to 8000, so the dialog has to read the word instead
        // of repeating the write.
        bench.device().addFault(CommandFault::on(Command::WriteTag).loseReply().once());
        // The first read passes; the second, which should settle the outcome of the write, is
        // refused.
        if (!readBack)
            bench.device().addFault(CommandFault::on(Command::ReadTag).answer(Status::MemoryLocked).onCall(2));
        CGen2NxpG2iLDialog demo;
        driveForTag(demo, bench, [&](WindowDriver& window) {
            window.click("easButton");
            // Expected in both rows: even without the read-back, the label shows the state that
            // the toggle aimed at, while the pane reports the error.
            QCOMPARE(window.text("easStatusLabel"), "Alarm");
            if (readBack) {
                QCOMPARE(window.pane(), "-- Read Control Word 8001 - OK --");
                QCOMPARE(window.paneState(), StatusPane::Ok);
            } else {
                QVERIFY(window.pane().startsWith("-- Could not set Control Word"));
                QVERIFY(window.paneState() != StatusPane::Ok);
            }
        });
        // One write and a final word of 8001 together prove that the command was not repeated.
        QCOMPARE(writtenWords(bench.device()), QStringList({"0001"}));
        QCOMPARE(configWord(bench.device()), 0x8001);
    }

    void sendNeedsAReaderThatKnowsTransparentMode()
    {
        // The tag already has the transparent bit 0400 set, so the old reader revision is what
        // keeps the send button disabled after data is chosen.
        Bench bench(passiveReader().withSoftwareRevision(0x30).withTag(nxpTag(0x0400)));
        CGen2NxpG2iLDialog demo;
        driveForTag(demo, bench, [&](WindowDriver& window) {
            window.click("transparentDataButton");
            QCOMPARE(window.text("transparentDataButton"), "data");
            QVERIFY(!window.isEnabled("transparentSendDataButton"));
        });
    }
};

VESMIRA_TEST(ConfigWordTest)
#include "ConfigWordTest.moc"
