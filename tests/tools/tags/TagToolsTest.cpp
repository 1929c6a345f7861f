/*
 * Drives the tag tool dialogs as a user would, against a simulated reader, and checks both what
 * the windows show and what the device and its tags hold afterwards. A typical test builds a
 * ToolBench and hands run() a script for the tool, sometimes with a second one that fills in the
 * selection dialog; run() then presses that dialog's Start itself and returns once the tool has
 * closed. Message boxes and file dialogs are announced to ModalAnswers before the click that opens
 * them. Checks inside a script see the open tool, checks after run() see what closing left behind.
 * A failing check returns only from the lambda that holds it.
 */
#include "DifferentTagIdCounter.h"
#include "Jobs.h"
#include "MeasurementPlot.h"
#include "ModalAnswers.h"
#include "NxpChip.h"
#include "Program.h"
#include "QkivBytes.h"
#include "SearchedTagId.h"
#include "TagInitializer.h"
#include "TagMatcher.h"
#include "TagSearch.h"
#include "TagTempMeasure.h"
#include "TestRunner.h"
#include "ToolBench.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <qwt_plot_curve.h>

namespace {

// Gives the tag a twelve-byte id: eleven zero bytes, then the number. Only the low byte of the
// number survives the cast, so ids are distinct for 0 to 255; numbered(0xAB) ends in AB.
Sim::SimulatedTag numbered(int number, Sim::SimulatedTag tag = Sim::plainTag())
{
    return tag.withId(QByteArray(11, '\0') + char(number));
}

// Tag number n gets n as the last byte of its id, so the index that the device uses for a tag and
// its id agree. A count of 0 gives a reader with an empty field.
Sim::ReaderSpec readerWithTags(int count)
{
    Sim::ReaderSpec spec = Sim::passiveReader();
    for (int number = 0; number < count; ++number)
        spec.withTag(numbered(number));
    return spec;
}

/// Whether the view has rows, each as high as its cells ask when they are as wide as they ask.
bool rowsFitTheirContents(const QTableView& view)
{
    // A second view with the same model and font serves as the yardstick. Its columns are sized
    // before its rows, because the height that wrapped text asks for depends on the width it gets.
    QTableView fitted;
    fitted.setFont(view.font());
    fitted.setModel(view.model());
    fitted.resizeColumnsToContents();
    fitted.resizeRowsToContents();
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        if (view.rowHeight(row) != fitted.rowHeight(row))
            return false;
    }
    // An empty model passes the loop without one comparison, so it has to be refused here.
    return view.model()->rowCount() > 0;
}

// Opens the selection dialog from within a running tool and closes it without a Start. Callers use
// it to check that the way into this dialog stops the scan.
void cancelConfigure(WindowDriver& tool)
{
    driveDialog<ToolConfig>([&] { tool.click("configureButton"); },
                            [](WindowDriver& selection) { selection.click("closeButton"); });
}

} // namespace

class TagToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void counterStartsFromTheCommandLineAndClosesWithItsReader()
    {
        Sim::SimulatedReader device(readerWithTags(3));
        // On a slow machine the tool starts while the window is still coming up, so the scripts come first.
        std::unique_ptr<Program> program;
        const auto start = [&] {
            const QStringList arguments{"-addTcp:" + device.address(), "-startTool:Different Tag ID Counter"};
            program = std::make_unique<Program>(arguments);
            program->finishJobs();
        };
        // The dialogs appear one after the other, but their scripts nest the other way round: the
        // tool's script is set up first, then the one for the selection dialog, and only then does
        // the program start.
        const auto select = [&] {
            driveDialog<ToolConfig>(start, [](WindowDriver& selection) { selection.click("startButton"); });
        };
        driveDialog<DifferentTagIdCounter>(select, [&](WindowDriver& tool) {
            tool.click("startButton");
            QTRY_COMPARE(tool.value("lcdNumber"), 3);
            // The tree belongs to the main window, which is the parent of the tool window.
            const QAbstractItemModel* tree = tool.window()->parentWidget()->findChild<QTreeView*>("treeView")->model();
            const auto match = Qt::MatchContains | Qt::MatchRecursive;
            // The search goes down into child rows and accepts the id as part of a longer text; it
            // stops at the first hit.
            QTRY_VERIFY(!tree->match(tree->index(0, 0), Qt::DisplayRole, device.tag(2).idText(), 1, match).isEmpty());

            cancelConfigure(tool);
            // With the scan stopped no read can arrive between the clear and the check for 0. The
            // second start then has to count all three tags anew, although they were counted
            // before.
            QVERIFY(!device.isScanning());
            tool.click("clearButton");
            QCOMPARE(tool.value("lcdNumber"), 0);
            tool.click("startButton");
            QTRY_COMPARE(tool.value("lcdNumber"), 3);

            ModalAnswers modals;
            modals.expectBox();
            // The name is fetched while the connection still stands, since the message has to name
            // a reader that is gone by then.
            const QString name = program->readerOf(device)->name();
            device.dropLink();
            QTRY_VERIFY(!tool.isOpen());
            QTRY_VERIFY(modals.allAnswered());
            QVERIFY(modals.last().text.startsWith("The connection to the reader " + name + " was lost."));
        });
    }

    void toolWaitsForTheScanToStop()
    {
        Sim::SimulatedReader device(readerWithTags(1));
        Program program;
        program.attach(device);
        program.request(Jobs::startScan());
        program.finishJobs();
        QTRY_VERIFY(device.isScanning());

        ModalAnswers modals;
        modals.expectBox();
        // No selection dialog may open here: the click ends in the message box alone, and the scan
        // that the user started goes on.
        program.ui().trigger("Different Tag ID Counter");
        QCOMPARE(modals.last().title, "Reader Settings");
        QCOMPARE(modals.last().text, "You must stop the scan before you can start a demo.");
        QVERIFY(device.isScanning());

        program.request(Jobs::stopScan());
        program.finishJobs();
        // Set only inside the dialog's script, so it shows that the selection dialog was really
        // offered once the scan had stopped.
        bool offered = false;
        driveDialog<ToolConfig>([&] { program.ui().trigger("Different Tag ID Counter"); },
                                [&](WindowDriver& selection) {
                                    offered = true;
                                    selection.click("closeButton");
                                });
        QVERIFY(offered);
    }

    void searchPlotsTheRateAndRestoresOnlyAnAttenuationThatItRead_data()
    {
        // Whether the reader answers when it is asked for its attenuation. Without an answer the
        // tool has no earlier value to go back to.
        QTest::addColumn<bool>("readable");
        QTest::newRow("read") << true;
        QTest::newRow("unread") << false;
    }

    void searchPlotsTheRateAndRestoresOnlyAnAttenuationThatItRead()
    {
        QFETCH(bool, readable);
        ToolBench bench(Sim::passiveReader().withTag(numbered(0xAB)));
        if (!readable)
            bench.device().refuse(Kiv::Command::GetAttenuation);
        ModalAnswers modals;
        bench.run<TagSearch>(
            [&](WindowDriver& tool) {
                // Has to differ from ToolBench::Attenuation, which is 4; otherwise a restored
                // value could not be told from one left alone.
                tool.setValue("attenuationSlider", 9);
                tool.click("startButton");
                QCOMPARE(bench.device().settings().attenuation, 9);
                const QwtPlotItem* curve =
                    tool.find<MeasurementPlot>("ratePlot")->itemList(QwtPlotItem::Rtti_PlotCurve).first();
                // The rectangle is in plot coordinates, where bottom is the largest y value. Above
                // 0 means that at least one slot of the curve has counted a read.
                QTRY_VERIFY(curve->boundingRect().bottom() > 0);
                tool.click("closeButton");
            },
            [&](WindowDriver& selection) {
                // The first Start comes before an id is typed, so the box appears and the dialog
                // stays open. The id is then typed in lower case, which has to be accepted too,
                // and run() presses Start again.
                modals.expectBox();
                selection.click("startButton");
                QCOMPARE(modals.last().text, "The entered tag id is not valid.");
                selection.type("tagIdLineEdit", bench.tagId().toLower());
            });
        QVERIFY(!bench.device().isScanning());
        // With a readable attenuation the 9 from the slider goes back to 4. With an unreadable one
        // it stays at 9, as a guessed value must not be written to the reader.
        QCOMPARE(bench.device().settings().attenuation, readable ? ToolBench::Attenuation : 9);
    }

    void searchedIdComparesBytesOnlyWhenEachGroupIsOne_data()
    {
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("matches");
        // The length is given because the literal holds a zero byte, at which a plain C string
        // would end after E2.
        const QByteArray e20001("\xE2\x00\x01", 3);
        QTest::newRow("same text") << "E2-00-01" << e20001 << true;
        // A group of one digit still stands for one byte: E2, 0 and 1 become E2 00 01.
        QTest::newRow("one-digit groups") << "E2-0-1" << e20001 << true;
        QTest::newRow("read is longer") << "E2-00-01" << QByteArray("\xE2\x00\x01\x00", 4) << false;
        QTest::newRow("read is shorter") << "E2-00-01-00" << e20001 << false;
        // Cut to their low bytes, E200 and 3412 would give 00 and 12, just the bytes that were
        // read. Such a cut must not pass for a match.
        QTest::newRow("low bytes of long groups") << "E200-3412" << QByteArray("\x00\x12", 2) << false;
        // The same digits in the same order, but grouped in fours. Groups longer than a byte are
        // not split up either.
        QTest::newRow("long groups as bytes") << "E200-3412" << QByteArray("\xE2\x00\x34\x12", 4) << false;
        // The groups have the values E2 and 01, but three digits each. The number of digits
        // decides, not the value.
        QTest::newRow("leading zero") << "0E2-001" << QByteArray("\xE2\x01", 2) << false;
    }

    void searchedIdComparesBytesOnlyWhenEachGroupIsOne()
    {
        QFETCH(QString, searched);
        QFETCH(QByteArray, read);
        QFETCH(bool, matches);
        QkivGlobal::TagReadEvent event;
        event.tagIdBytes = read;
        // The event carries the id as bytes and as text, and both are filled from the same read so
        // that a match by either way is possible.
        event.tagId = QkivGlobal::bytesToString(read);

        QCOMPARE(SearchedTagId(searched).matches(event), matches);
    }

    void searchCountsOnlyTheReadsOfTheTypedId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("counted");
        QTest::newRow("one-digit group") << "0-12" << true;
        // The tag's id is 00-12, which is what the low bytes of these two groups would give, so a
        // careless conversion would show up as counted reads.
        QTest::newRow("four-digit groups") << "E200-3412" << false;
    }

    void searchCountsOnlyTheReadsOfTheTypedId()
    {
        QFETCH(QString, typed);
        QFETCH(bool, counted);
        ToolBench bench(Sim::passiveReader().withTag(Sim::plainTag().withId(QByteArray("\x00\x12", 2))));
        bench.run<TagSearch>(
            [&](WindowDriver& tool) {
                // The item list was asked for plot curves only, which is what makes this cast
                // valid.
                const auto* curve = static_cast<const QwtPlotCurve*>(
                    tool.find<MeasurementPlot>("ratePlot")->itemList(QwtPlotItem::Rtti_PlotCurve).first());
                tool.click("startButton");
                // About a tenth of a second of reads in each of the slots.
                constexpr int Slots = 5;
                constexpr int Reads = 200;
                // Both conditions are needed for the row that expects no count: a curve that stays
                // at 0 proves something only after several slots have passed and the device has
                // sent plenty of reads.
                QTRY_VERIFY(curve->dataSize() >= Slots && bench.device().readsSent() >= Reads);
                QCOMPARE(curve->maxYValue() > 0, counted);
                tool.click("closeButton");
            },
            [&](WindowDriver& selection) { selection.type("tagIdLineEdit", typed); });
    }

    void searchStopsWhenItsReaderIsLostAndSaysSo()
    {
        ToolBench bench(Sim::passiveReader().withTag(numbered(0xAB)));
        // Fetched before the unplugging, for the comparison with the pane text afterwards.
        const QString name = bench.reader()->name();
        bench.run<TagSearch>(
            [&](WindowDriver& tool) {
                tool.click("startButton");
                QTRY_VERIFY(bench.device().isScanning());
                QVERIFY(bench.unplug());
                // Compared without waiting: once unplug() has returned, the tool must already have
                // stopped and offer Start again.
                QCOMPARE(tool.text("startButton"), "Start");
                // The 4 steps are ToolBench::Attenuation, so the slider began at the value the
                // reader had. The loss follows as the last line, with nothing after it.
                QCOMPARE(tool.pane(), "-- Attenuation set to 4 steps --\n-- Lost the reader " + name + " --");
                QCOMPARE(tool.paneState(), StatusPane::Error);
                tool.click("closeButton");
            },
            [&](WindowDriver& selection) { selection.type("tagIdLineEdit", bench.tagId()); });
    }

    void matcherFindsTheMissingTagsAndLeavesTheReaderAsItWas()
    {
        ToolBench bench(readerWithTags(28));
        // Taken before the tool runs, as the state that it has to bring back.
        const auto parameters = bench.device().settings().parameters;
        bench.run<TagMatcher>([&](WindowDriver& tool) {
            tool.click("startButton");
            // Tags 0 to 27 are in the field and the grid expects 30, so two stay missing.
            QTRY_COMPARE(tool.text("tagCountLabel"), "28/30");
            QTRY_VERIFY(tool.text("maxInventoryCountLabel") != "0");
            const QAbstractItemModel* grid = tool.find<QTableView>("tableView")->model();
            // The grid fills column by column with ten ids each: row 0 of column 1 is number 10,
            // shown as 0a. Row 8 of column 2 is 2 * 10 + 8 = 28, the first number without a tag,
            // so its cell stays white.
            QCOMPARE(grid->index(0, 1).data().toString(), "0a");
            QCOMPARE(grid->index(8, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));

            cancelConfigure(tool);
            // The tool is still open here. Leaving the scan for the selection dialog is enough to
            // bring back the reader's parameters and to end both notifications.
            QCOMPARE(bench.device().settings().parameters, parameters);
            QVERIFY(!bench.device().isNotificationActive(1) && !bench.device().isNotificationActive(2));

            tool.setValue("rowsSpinBox", 2);
            tool.click("startButton");
            // Two rows of three columns make 6 expected tags, and the count begins at 0 again
            // instead of keeping the 28 from before.
            QCOMPARE(tool.text("tagCountLabel"), "0/6");
        });
        QVERIFY(!bench.device().isScanning());
    }

    void matcherCountsNoReadFromBeforeItsStart()
    {
        constexpr int Tags = 28;
        ToolBench bench(readerWithTags(Tags));
        bench.run<TagMatcher>([&](WindowDriver& tool) {
            tool.click("startButton");
            QTRY_VERIFY(tool.text("tagCountLabel") != "0/30");
            // Reads pile up behind a busy window; these are all from before the next start.
            const qint64 sent = bench.device().readsSent();
            const QDeadlineTimer patience(10000);
            // Waits without running the event loop, so the reads that the device sends meanwhile
            // stay queued for the tool. The deadline keeps the test from hanging if the device
            // falls silent.
            while (bench.device().readsSent() < sent + 20 && !patience.hasExpired())
                QThread::yieldCurrentThread();
            // With the field empty, whatever the tool counts after the next start can only come
            // from the queued reads.
            for (int tag = 0; tag < Tags; ++tag)
                bench.device().setTagPresent(false, tag);
            // The first click stops the scan, the second starts it anew.
            tool.click("startButton");
            tool.click("startButton");
            // A finished round without tags shows that the new scan has come far enough for stale
            // reads to have turned up; only then does 0/30 mean anything.
            QTRY_VERIFY(tool.pane().contains("Inventory Round with 0 tags."));
            QCOMPARE(tool.text("tagCountLabel"), "0/30");
        });
    }

    void measuresAllThreeChipsAndExports()
    {
        // 86 zero bytes put the last four at offsets 86 to 89 of the User bank, which are its
        // 16-bit words 43 and 44. The third value expected below is computed from this memory.
        const QByteArray andyMemory = QByteArray(86, '\0') + QByteArray::fromHex("00400001");
        ToolBench bench(
            Sim::passiveReader().withTags({numbered(1, Sim::sl900aTag(500)), numbered(2, Sim::em4325Tag(25)),
                                           numbered(3).withMemory(Sim::Bank::User, andyMemory)}));
        const QTemporaryDir folder;
        ModalAnswers modals;
        bench.run<TagTempMeasure>(
            [&](WindowDriver& tool) {
                const auto* plot = tool.find<MeasurementPlot>("plot");
                // The axes need sensible ranges before the first value arrives, when the plot has
                // no data to scale by.
                QCOMPARE(plot->axisInterval(QwtPlot::yLeft), QwtInterval(0, 20));
                QCOMPARE(plot->axisInterval(QwtPlot::xBottom), QwtInterval(0, 20000));
                tool.click("startButton");
                const QAbstractItemModel* values = tool.find<QTableView>("tableView")->model();
                // One measurement of each tag is enough. More rows may follow before the Stop
                // takes effect, so only the first three are compared.
                QTRY_VERIFY(values->rowCount() >= 3);
                tool.click("startButton");
                // One value for each chip, in the order of the slots in the selection dialog.
                const QStringList expected{"0.7", "25", "43.1667"};
                for (int row = 0; row < expected.size(); ++row)
                    QCOMPARE(values->index(row, 3).data().toString(), expected[row]);

                // The export follows the tab in front: the plot goes to a PDF first, then the
                // switch to the Values tab at the end of the pass makes the second export a CSV.
                for (const char* name : {"plot.pdf", "values.csv"}) {
                    modals.expectFileDialog(folder.filePath(name));
                    tool.click("exportButton");
                    QVERIFY(QFileInfo(folder.filePath(name)).size() > 0);
                    tool.showTab("Values");
                }
            },
            [&](WindowDriver& selection) {
                const QStringList chips{"AMS SL900A", "EM 4325", "FS ANDY100"};
                // The slots count from 0, the widgets from 1: slot 0 fills tagId1ComboBox.
                for (int slot = 0; slot < chips.size(); ++slot) {
                    selection.type(QString("tagId%1ComboBox").arg(slot + 1), bench.tagId(slot));
                    selection.select(QString("tagTaype%1ComboBox").arg(slot + 1), chips[slot]);
                }
            });
        // The antenna must not stay powered once the tool has closed.
        QVERIFY(!bench.device().antennaPower());
    }

    void initializerCountsUpLocksAndLogsWithoutShowingThePassword()
    {
        ToolBench bench(readerWithTags(2));
        // The tags enter the field one at a time, so that each run can only find the one it is
        // meant for.
        bench.device().setTagPresent(false, 1);
        const QTemporaryDir folder;
        QFile log(folder.filePath("log.csv"));
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            // Ends in ff so that counting up for the second tag has to carry into the next byte.
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            modals.expectBox();
            tool.click("lockEpcCheckBox");
            tool.select("lockEpcComboBox", "Lock");
            tool.type("passwordAccessLineEdit", "12345678");
            tool.click("waitForUserInputRadioButton");
            // Switching the log on asks twice: first a message box, then the dialog for the file,
            // so both answers have to be lined up in this order.
            modals.expectBox();
            modals.expectFileDialog(log.fileName());
            tool.click("enableLogCheckBox");

            for (int tag = 0; tag < 2; ++tag) {
                bench.device().setTagPresent(true, tag);
                // After a finished tag the tool asks whether to go on with another one. No ends
                // the run, which turns the button back to Start.
                modals.expectBox(QMessageBox::No);
                tool.click("startButton");
                QTRY_COMPARE(tool.text("startButton"), "Start");
                QCOMPARE(tool.text("overallStatusLabel"), "Success");
                // The pane would show the password in the form 12-34-56-78, so its first half is
                // enough to give a leak away.
                QVERIFY(!tool.pane().contains("12-34"));
                QVERIFY(bench.device().tag(tag).isLocked(Sim::Bank::Epc));
                QCOMPARE(bench.device().tag(tag).accessPassword(), QByteArray::fromHex("12345678"));
                // Takes the finished tag away, or the next run would have two tags to choose from.
                bench.device().setTagPresent(false, tag);
            }
        });
        // The first tag got the typed EPC, the second the one after it: FF plus 1 carries over to
        // 01-00.
        QVERIFY(bench.tagId(0).endsWith("00-FF"));
        QVERIFY(bench.tagId(1).endsWith("01-00"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Unlike the pane, the file does hold the password in plain text, once for each tag. This
        // is why it must not be readable for the group or for others.
        QCOMPARE(log.readAll().count("12-34-56-78;SUCCESS"), 2);
        QVERIFY(!(log.permissions() & (QFile::ReadGroup | QFile::ReadOther)));
    }

    void initializerSetsTheEasBitAndTheKillPassword_data()
    {
        QTest::addColumn<quint16>("configWord");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QString>("line");
        // The line shows the bits that change, not the new word. Setting turns 8000 into 8001 and
        // clearing turns 8001 into 8000; both differ in 0001.
        QTest::newRow("sets") << quint16(0x8000) << 1 << " Changed config word: 0001";
        QTest::newRow("clears") << quint16(0x8001) << 0 << " Changed config word: 0001";
        QTest::newRow("leaves") << quint16(0x8001) << 1 << " EAS bit already at desired value..";
    }

    void initializerSetsTheEasBitAndTheKillPassword()
    {
        QFETCH(quint16, configWord);
        QFETCH(int, wanted);
        QFETCH(QString, line);
        ToolBench bench(Sim::passiveReader().withTag(Sim::nxpTag(configWord)));
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            // With the EPC step off, the run has only the EAS bit and the kill password to write.
            tool.setChecked("newEpcGroupBox", false);
            tool.setChecked("nxpG2iLsetEasCheckBox");
            tool.setValue("nxpG2iLsetEasValueSpinBox", wanted);
            tool.setChecked("passwordSetKillCheckBox");
            tool.type("passwordKillLineEdit", "87654321");
            tool.click("waitForUserInputRadioButton");
            modals.expectBox(QMessageBox::No);
            tool.click("startButton");
            QTRY_COMPARE(tool.text("startButton"), "Start");
            QCOMPARE(tool.text("overallStatusLabel"), "Success");

            // Four hex digits with leading zeros: the word 0x8000 reads as 8000.
            QVERIFY(tool.pane().contains(QString(" Read config word: %1").arg(configWord, 4, 16, QChar('0'))));
            QVERIFY(tool.pane().contains(line));
            QVERIFY(tool.pane().contains(" Setting Kill Password **-**-**-**"));
            QVERIFY(!tool.pane().contains("87-65"));
            QCOMPARE(tool.text("nxpG2iLsetEasStatusLabel"), "Ok");
            QCOMPARE(tool.text("passwordKillStatusLabel"), "Ok");
        });
        const Sim::SimulatedTag tag = bench.device().tag();
        // The top bit of the word must survive the change: 0x8000 with 1 wanted gives 0x8001,
        // 0x8001 with 0 wanted gives 0x8000. The cast undoes the promotion to int, since QCOMPARE
        // wants equal types.
        QCOMPARE(tag.chip<Sim::NxpChip>().configWord, quint16((configWord & 0x8000) | wanted));
        QCOMPARE(tag.killPassword(), QByteArray::fromHex("87654321"));
        QCOMPARE(tag.accessPassword(), QByteArray(4, '\0'));
    }

    void initializerCountsUpWhateverAnEpcWritesReplyWas_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("verdict");
        // The reply to the write is lost in both rows. Reading the tag back settles the matter in
        // the first; in the second nothing confirms the write, and the verdict is an error.
        QTest::newRow("tag read back") << true << "Success";
        QTest::newRow("tag unreadable") << false << "Error";
    }

    void initializerCountsUpWhateverAnEpcWritesReplyWas()
    {
        QFETCH(bool, readable);
        QFETCH(QString, verdict);
        ToolBench bench(readerWithTags(1));
        bench.device().addFault(Sim::CommandFault::on(Sim::Command::WriteTag).loseReply().once());
        if (!readable)
            bench.device().addFault(Sim::CommandFault::on(Sim::Command::ReadTag).refuse());
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            tool.click("waitForUserInputRadioButton");
            // The question about a next tag comes only after a success. After the error the run
            // ends by itself, so an answer lined up for it would remain unused.
            if (readable)
                modals.expectBox(QMessageBox::No);
            tool.click("startButton");
            QTRY_COMPARE(tool.text("startButton"), "Start");
            QCOMPARE(tool.text("overallStatusLabel"), verdict);
            // The number counts up after the error as well, because the tag may hold the EPC in
            // spite of it, as the check after the run shows. Offering FF again could give two tags
            // the same EPC.
            QCOMPARE(tool.text("newEpcLineEdit"), "00-00-00-00-00-00-00-00-00-00-01-00");
        });
        QCOMPARE(bench.tagId(), "00-00-00-00-00-00-00-00-00-00-00-FF");
    }

    void initializerCountsUpWhenStoppedDuringAnEpcWrite()
    {
        ToolBench bench(readerWithTags(1));
        // Late enough for the Stop to come while the write waits for its reply.
        bench.device().addFault(Sim::CommandFault::on(Sim::Command::WriteTag).answerLate(300).once());
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            bool stoppedAtOnce = false;
            // Set up before the Start click below. The condition holds once the device has
            // received the write, while its reply is still 300 ms away.
            tool.when([&] { return bench.device().count(Sim::Command::WriteTag) == 1; },
                      [&] {
                          tool.click("startButton");
                          // The write still waits; a click before the cycle has ended starts nothing.
                          stoppedAtOnce = tool.text("startButton") == "Start" && tool.isEnabled("startButton");
                          if (stoppedAtOnce)
                              tool.click("startButton");
                      });
            tool.click("startButton");
            QTRY_COMPARE(tool.text("startButton"), "Start");
            // Also fails if the script above never ran, since the flag starts as false.
            QVERIFY(stoppedAtOnce);
            QTRY_VERIFY(tool.isEnabled("settingsGroupBox"));
            // A stopped cycle ends without a verdict, so the label keeps what it showed during the
            // work. The EPC counts up nevertheless, since the write had already gone out.
            QCOMPARE(tool.text("overallStatusLabel"), "Working");
            QCOMPARE(tool.text("newEpcLineEdit"), "00-00-00-00-00-00-00-00-00-00-01-00");
        });
        QCOMPARE(bench.tagId(), "00-00-00-00-00-00-00-00-00-00-00-FF");
        // A second write would mean that the click during the waiting cycle had started a new one.
        QCOMPARE(bench.device().count(Sim::Command::WriteTag), 1);
    }

    // Stop frees the settings and writes the log at once; the cycle in progress ends without a
    // verdict when its step is done, and its row, sized to its cells, waits in the table for the
    // next write.
    void initializerFreesItsSettingsAndWritesItsLogAtOnceOnStop()
    {
        constexpr int LateMs = 1000; // for the Stop to come while the second tag's write waits
        ToolBench bench(readerWithTags(2));
        // Only the second write is late, so the first tag is complete, with its row ready for the
        // log, when the Stop comes.
        bench.device().addFault(Sim::CommandFault::on(Sim::Command::WriteTag).answerLate(LateMs).onCall(2));
        const QTemporaryDir folder;
        QFile log(folder.filePath("log.csv"));
        // Opens the file afresh on each call, to see what is on disk at that moment. Lines that
        // begin with "Timestamp;" are headers, all others are rows; the empty part after the last
        // line break is skipped.
        const auto logged = [&] {
            log.open(QIODevice::ReadOnly);
            const QStringList lines = QString(log.readAll()).split('\n', Qt::SkipEmptyParts);
            log.close();
            const int headers = lines.filter(QRegularExpression("^Timestamp;")).size();
            return QString("%1 headers, %2 rows").arg(headers).arg(lines.size() - headers);
        };
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            const QAbstractItemModel* table = tool.find<QTableView>("tableView")->model();
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            tool.setValue("pauseSpinBox", 100);
            modals.expectBox();
            modals.expectFileDialog(log.fileName());
            tool.click("enableLogCheckBox");

            // Collected right after the Stop click and compared outside the script. A later look
            // at the widgets would not show whether they had changed at once.
            QStringList atStop;
            tool.when([&] { return bench.device().count(Sim::Command::WriteTag) == 2; },
                      [&] {
                          tool.click("startButton");
                          for (const char* name : {"attenuationBox", "settingsWidget", "settingsGroupBox"})
                              atStop.append(name + QString(tool.isEnabled(name) ? " enabled" : " disabled"));
                          atStop.append(tool.text("startButton") + ", " + tool.text("overallStatusLabel"));
                          atStop.append(QString("table %1, file %2").arg(table->rowCount()).arg(logged()));
                      });
            tool.click("startButton");
            QTRY_VERIFY(!atStop.isEmpty());
            // The row of the first tag has left the table for the file, while the second tag has
            // no row yet as its write still waits.
            QCOMPARE(atStop,
                     QStringList({"attenuationBox enabled", "settingsWidget enabled", "settingsGroupBox enabled",
                                  "Start, Working", "table 0, file 1 headers, 1 rows"}));
            // The late reply ends the second cycle, whose row goes to the table only. The file
            // still has the one row from the Stop.
            QTRY_COMPARE(table->rowCount(), 1);
            QVERIFY(rowsFitTheirContents(*tool.find<QTableView>("tableView")));
            QCOMPARE(tool.text("overallStatusLabel"), "Working");
            QCOMPARE(logged(), "1 headers, 1 rows");
            QCOMPARE(bench.device().count(Sim::Command::WriteTag), 2);
        });
        // Closing the tool writes the row that was left. Each write begins with a header of its
        // own, hence two headers for two rows.
        QCOMPARE(logged(), "2 headers, 2 rows");
    }

    void initializerTakesNoTagAgainThatMayHoldTheNewEpc()
    {
        ToolBench bench(readerWithTags(1));
        // The tag takes the EPC, but neither the reply nor the read back reaches the tool.
        bench.device().addFault(Sim::CommandFault::on(Sim::Command::WriteTag).loseReply().once());
        bench.device().addFault(Sim::CommandFault::on(Sim::Command::ReadTag).refuse());
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            // Otherwise the error on the first tag would end the run, and the tool would never
            // look for another one.
            tool.setChecked("stopOnErrorCheckBox", false);
            tool.click("waitForUserInputRadioButton");
            // Yes sends the tool looking for a next tag while the only one in the field is the one
            // just written; No ends the run after that search has failed.
            modals.expectBox(QMessageBox::Yes);
            modals.expectBox(QMessageBox::No);
            tool.click("startButton");
            // The search for a tag that does not come has to run into its timeout first, which
            // takes longer than the usual wait.
            QTRY_COMPARE_WITH_TIMEOUT(tool.text("startButton"), "Start", 30000);
            QCOMPARE(tool.text("inputTagStatusLabel"), "Error");
            // Counted up once, for the write that went out. The failed search used no number.
            QCOMPARE(tool.text("newEpcLineEdit"), "00-00-00-00-00-00-00-00-00-00-01-00");
        });
        QCOMPARE(bench.tagId(), "00-00-00-00-00-00-00-00-00-00-00-FF");
    }

    void initializerGivesTwinTagsNoSameEpc()
    {
        // Blank tags often leave the factory with one EPC, which addresses either of them.
        ToolBench bench(Sim::passiveReader().withTag(numbered(0)).withTag(numbered(0)));
        // Without the reply the tool has to find out for itself whether the write worked. Reading
        // by the old EPC reaches the other twin and looks like a failed write; writing again would
        // give that twin the same EPC.
        bench.device().addFault(Sim::CommandFault::on(Sim::Command::WriteTag).loseReply().once());
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            tool.click("waitForUserInputRadioButton");
            modals.expectBox(QMessageBox::No);
            tool.click("startButton");
            QTRY_COMPARE(tool.text("startButton"), "Start");
        });
        QVERIFY2(bench.tagId(0) != bench.tagId(1), qPrintable(bench.tagId(0)));
        // One tag has the new EPC and the other still has the old one. A second write is what
        // would make them equal.
        QCOMPARE(bench.device().count(Sim::Command::WriteTag), 1);
    }

    void initializerWritesTheEpcAgainOnlyAfterReadingTheOldOneBack()
    {
        ToolBench bench(readerWithTags(1));
        // A refused write, unlike a lost reply, leaves the tag with its old EPC, so here trying
        // again is right.
        bench.device().addFault(Sim::CommandFault::on(Sim::Command::WriteTag).refuse().once());
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            tool.click("waitForUserInputRadioButton");
            modals.expectBox(QMessageBox::No);
            tool.click("startButton");
            QTRY_COMPARE(tool.text("startButton"), "Start");
            QCOMPARE(tool.text("overallStatusLabel"), "Success");
        });
        QCOMPARE(bench.tagId(), "00-00-00-00-00-00-00-00-00-00-00-FF");
        QList<Sim::Command> tagCommands = bench.device().commands();
        // Keeps the reads and writes of tags in their order and drops the other commands.
        tagCommands.erase(std::remove_if(tagCommands.begin(), tagCommands.end(),
                                         [](Sim::Command command) {
                                             return command != Sim::Command::WriteTag &&
                                                    command != Sim::Command::ReadTag;
                                         }),
                          tagCommands.end());
        // The old EPC is read back between the refused write and the next.
        QCOMPARE(tagCommands.count(Sim::Command::WriteTag), 2);
        QCOMPARE(tagCommands.first(), Sim::Command::WriteTag);
        QCOMPARE(tagCommands.last(), Sim::Command::WriteTag);
        QVERIFY(tagCommands.count(Sim::Command::ReadTag) > 0);
    }

    void initializerTakesNoTagTwiceInARun()
    {
        ToolBench bench(readerWithTags(1));
        const QTemporaryDir folder;
        QFile log(folder.filePath("log.csv"));
        ModalAnswers modals;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            // Without the choice to wait for the user the tool goes on to the next tag by itself.
            // The same tag is still in the field, and the run has to end with an error instead of
            // writing to it again.
            tool.type("newEpcLineEdit", "0000000000000000000000ff");
            modals.expectBox();
            modals.expectFileDialog(log.fileName());
            tool.click("enableLogCheckBox");
            tool.click("startButton");
            QTRY_COMPARE_WITH_TIMEOUT(tool.text("startButton"), "Start", 30000);
            QCOMPARE(tool.text("inputTagStatusLabel"), "Error");
        });
        QCOMPARE(bench.tagId(), "00-00-00-00-00-00-00-00-00-00-00-FF");
        QCOMPARE(bench.device().count(Sim::Command::WriteTag), 1);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The lookahead keeps the lines that do not begin with "Timestamp;", so the headers drop
        // out.
        const QStringList rows =
            QString(log.readAll()).split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^(?!Timestamp;)"));
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].contains("00-00-00-00-00-00-00-00-00-00-00-FF;SUCCESS"));
        // The first two fields are taken from the row itself, so their content does not matter.
        // The check is that the third field is empty, as no tag was found, and that the fourth
        // says ERROR.
        QVERIFY(rows[1].startsWith(rows[1].section(';', 0, 1) + ";;ERROR;"));
    }

    void initializerGivesUpOnAnAbsentTag()
    {
        ToolBench bench;
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            tool.click("startButton");
            // The field is empty, so the run ends only when the search for a tag gives up.
            QTRY_COMPARE_WITH_TIMEOUT(tool.text("startButton"), "Start", 15000);
            QCOMPARE(tool.text("overallStatusLabel"), "Error");
            QCOMPARE(tool.text("inputTagStatusLabel"), "Error");
            QVERIFY(tool.pane().contains("  -> Timeout"));
            // The error ends the run but leaves the tool open for another try.
            QVERIFY(tool.isOpen());
        });
        QVERIFY(!bench.device().isScanning());
    }

    void initializerTouchesNoTagAfterExit()
    {
        ToolBench bench;
        const Sim::SimulatedTag latecomer = numbered(7);
        bench.run<TagInitializer>([&](WindowDriver& tool) {
            // The tool is closed in the middle of its search, and only then does a tag enter the
            // field, just what the search was waiting for.
            tool.when([&] { return bench.device().isScanning(); },
                      [&] {
                          tool.click("closeButton");
                          bench.device().addTag(latecomer);
                      });
            tool.click("startButton");
            QTRY_VERIFY(!tool.isOpen());
        });
        QVERIFY(!bench.device().isScanning());
        // The bench began without tags, so this is the latecomer, and its id has to be the one it
        // came with.
        QCOMPARE(bench.device().tag().id(), latecomer.id());
    }

    void logKeepsRowsThatItCouldNotWriteAndConcealsPasswords()
    {
        InitializerLog log;
        // On Linux this device can be opened like a file, but each write to it fails for lack of
        // space. The failure thus shows at close(), and the row has to stay in the model.
        QVERIFY(log.open("/dev/full"));
        QVERIFY(log.append(1, {{}, {}, {}, {"12-34-56-78", InitializerLog::SUCCESS}}));
        QVERIFY(!log.close());
        // Two leading columns, then two for each step: the text of the fourth step is in column 2
        // + 3 * 2 = 8. The model shows it masked.
        QCOMPARE(log.model()->index(0, 8).data().toString(), "**-**-**-**");

        const QTemporaryDir folder;
        QVERIFY(log.open(folder.filePath("log.csv")));
        for (int row = 0; row < 50; ++row)
            QVERIFY(log.append(1, {}));
        // The row kept from the failed close and the 50 new ones make 51. Only 26 are left in the
        // model, so 25 have gone while the file is still open.
        QCOMPARE(log.model()->rowCount(), 26);
    }
};

VESMIRA_TEST(TagToolsTest)
#include "TagToolsTest.moc"
