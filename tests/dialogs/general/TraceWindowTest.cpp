/*
 * Follows trace lines from the shared QkivTrace output into a table: split into columns, numbered,
 * coloured by thread, shown newest first, exported as text and dropped once there are too many.
 * Some tests feed a QkivTraceModel or the bare TraceRows directly, one goes through the
 * TraceWindowManager with its dock and buttons. New lines reach a view once events are processed
 * or the rows are flushed, so the tests do one of the two before they look for them. The last test
 * follows errors into files instead.
 */
#include "ErrorTraceManager.h"
#include "ModalAnswers.h"
#include "QkivTrace.h"
#include "QkivTraceModel.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "TraceRows.h"
#include "TraceWindowManager.h"

#include <QDockWidget>
#include <QPushButton>
#include <QTableView>

#include <thread>

namespace {

QStringList rowTexts(const QTableView& view, int row)
{
    QStringList texts;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        texts.append(view.model()->index(row, column).data().toString());
    return texts;
}

} // namespace

class TraceWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and data row. The level is set by a static
    // call and so outlives a single test, which is why it is set anew.
    void init() { QkivTrace::setTrcLevel(0, QkivTrace::SignalOutput); }

    void splitsALineIntoColumns_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("hasIcon");
        // The padding behind the module goes and the two blanks in the message become one. The |b|
        // stays in the message, as the thread comes from the bars before it.
        QTest::newRow("warning") << "[10:00:00.000] Reader     |0x00ab| - WARNING: a  |b|"
                                 << QStringList{"[10:00:00.000]", "Reader", "|0x00ab|", "WARNING: a |b|"} << true;
        QTest::newRow("long module name")
            << "[10:00:00.000] QkivKivVornQuarvelDiagReader|0x00ab| - first word"
            << QStringList{"[10:00:00.000]", "QkivKivVornQuarvelDiagReader", "|0x00ab|", "first word"} << false;
        // A line without the fields goes whole into the message column and keeps its double blank.
        QTest::newRow("short line") << "ERRORS  in line" << QStringList{"", "", "", "ERRORS  in line"} << true;
    }

    void splitsALineIntoColumns()
    {
        QFETCH(QString, line);
        QTableView view;
        QkivTraceModel model;
        model.setView(&view);
        model.trace(line);
        QCoreApplication::processEvents();
        // Column 0 holds the running number, which the expected cells leave out.
        QTEST(QStringList(rowTexts(view, 0).mid(1)), "cells");
        QTEST(view.model()->index(0, QkivTraceModel::MessageColumn).data(Qt::DecorationRole).isValid(), "hasIcon");
    }

    void shownWindowTakesTheLinesOfAllThreadsAndStartsEmpty()
    {
        QDockWidget dock;
        QTableView view;
        QPushButton clearButton, exportButton;
        TraceWindowManager manager(&dock, &view, &clearButton, &exportButton);
        const auto trace = [](const char* text) { QkivTrace::getInstance()->write(0, "Test", text); };
        const auto colour = [&](int row) {
            return view.model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
        };

        trace("unseen");
        manager.showTraceWindow(true);
        // Showing the window twice must not make it take lines twice: the two lines below would
        // then give four rows.
        manager.showTraceWindow(true);
        trace("first");
        std::thread(trace, "second").join();
        QCoreApplication::processEvents();
        QVERIFY(dock.isVisible());
        QCOMPARE(view.model()->rowCount(), 2);
        QCOMPARE(rowTexts(view, 0).first() + rowTexts(view, 0).last(), "00000001second");
        // Colours follow the order in which threads turn up: the main thread wrote row 1 and is
        // green, the second thread wrote row 0 and is blue.
        QCOMPARE(colour(1), QColor(Qt::darkGreen));
        QCOMPARE(colour(0), QColor(Qt::darkBlue));

        manager.showTraceWindow(false);
        trace("unseen");
        QCoreApplication::processEvents();
        QCOMPARE(view.model()->rowCount(), 2);

        manager.showTraceWindow(true);
        std::thread(trace, "third").join();
        QCoreApplication::processEvents();
        // Number and colours start again, so a thread other than the main one now gets the first
        // colour.
        QCOMPARE(rowTexts(view, 0).first(), "00000000");
        QCOMPARE(colour(0), QColor(Qt::darkGreen));
        clearButton.click();
        QCOMPARE(view.model()->rowCount(), 0);

        dock.close();
        trace("unseen");
        QCoreApplication::processEvents();
        QCOMPARE(view.model()->rowCount(), 0);
    }

    void exportsNewestFirstInLatin1()
    {
        QTableView view;
        QkivTraceModel model;
        model.setView(&view);
        model.trace("[1] A |0x1| - 5 µs €");
        model.trace("[2] B |0x1| - a;b");
        QDir::home().mkdir("My Documents");
        ModalAnswers modals;
        modals.expectFileDialogAndAccept();
        modals.expectBox();
        model.exportTrace();

        const QString file = modals.shown().first().proposedFile;
        QVERIFY(file.startsWith(QDir::homePath() + "/My Documents/Trace_20"));
        // The running number is not exported. A field that contains the separator gets quotes. In
        // Latin-1 µ is the single byte B5, while € has no code there and becomes a question mark.
        QCOMPARE(readFile(file), "Time; Class; Thread; Message\n[2];B;|0x1|;\"a;b\"\n[1];A;|0x1|;5 \xB5s ?\n");
        QCOMPARE(modals.last().text, "The trace was successfully exported.");

        modals.expectFileDialog(QDir::homePath() + "/missing/trace.csv");
        modals.expectBox();
        model.exportTrace();
        QCOMPARE(modals.last().text,
                 "Could not open file.\n" + QDir::homePath() + "/missing/trace.csv: No such file or directory");
    }

    void keepsTheNewestLinesInTheirOrder()
    {
        QTableView view;
        view.setSortingEnabled(true); // as the main window's form has it
        QkivTraceModel model;
        model.setView(&view);
        const int kept = QkivTraceModel::MaxRows + QkivTraceModel::RemovalStep - 1;
        for (int line = 0; line < kept; ++line)
            model.trace(QString("line %1").arg(line));
        QCoreApplication::processEvents();
        QCOMPARE(view.model()->rowCount(), kept);
        QCOMPARE(rowTexts(view, kept - 1).last(), "line 0");

        model.trace(QString("line %1").arg(kept));
        QCoreApplication::processEvents();
        QCOMPARE(view.model()->rowCount(), QkivTraceModel::MaxRows);
        QCOMPARE(rowTexts(view, 0), QStringList({"00100999", "", "", "", "line 100999"}));
        QCOMPARE(rowTexts(view, QkivTraceModel::MaxRows - 1).last(), "line 1000");

        ModalAnswers modals;
        modals.expectFileDialogAndAccept();
        modals.expectBox();
        model.exportTrace();
        const QList<QByteArray> exported = readFile(modals.shown().first().proposedFile).split('\n');
        // The header, the rows and the empty piece behind the last line break make MaxRows + 2,
        // with the rows at 1 to MaxRows.
        QCOMPARE(exported.size(), QkivTraceModel::MaxRows + 2);
        QCOMPARE(exported[1], ";;;line 100999");
        QCOMPARE(exported[QkivTraceModel::MaxRows], ";;;line 1000");
    }

    void sortsByAColumnAndStillLetsTheOldestGo()
    {
        QTableView view;
        view.setSortingEnabled(true);
        TraceRows rows(3, 1);
        view.setModel(&rows);
        const auto add = [&](const char* module) {
            TraceRows::Line line;
            line.cells = {QString::number(rows.linesSeen()), "", module, "", ""};
            rows.append(line);
            rows.flush();
        };
        const auto shown = [&] {
            QStringList cells;
            for (int row = 0; row < rows.rowCount(); ++row)
                cells << rows.index(row, 0).data().toString() + rows.index(row, 2).data().toString();
            return cells.join(' ');
        };
        add("b");
        add("a");
        QCOMPARE(shown(), "1a 0b");

        view.sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(shown(), "1a 0b");
        add("c");
        add("a");
        // With three rows kept, the fourth line pushed out 0b, the oldest by arrival and not the
        // last by sorting. Equal modules stand in order of arrival when ascending; descending
        // reverses that too, so 3a then comes before 1a.
        QCOMPARE(shown(), "1a 3a 2c");
        view.selectRow(2);
        view.sortByColumn(2, Qt::DescendingOrder);
        QCOMPARE(shown(), "2c 3a 1a");
        QCOMPARE(view.currentIndex().row(), 0); // the selection follows its line

        view.sortByColumn(0, Qt::AscendingOrder);
        add("d");
        QCOMPARE(shown(), "2c 3a 4d");
        view.sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(shown(), "4d 3a 2c");
        rows.clear();
        add("e");
        QCOMPARE(shown(), "0e");
    }

    void errorsGoToTheNewestOfTwoFiles()
    {
        const QDir folder(QDir::homePath() + "/.config/Kivolt/ErrorTrace");
        const auto file = [&](int number) { return folder.filePath(QString("ErrorTraceFile_%1.txt").arg(number)); };
        writeFile(file(7));
        // At 10239 bytes the file still takes one more error. The error after that opens file 9,
        // and file 7 goes, so two files remain.
        writeFile(file(8), QByteArray(10239, 'x'));
        {
            const ErrorTraceManager manager;
            const QkivTraceModule module("Test");
            module.error("fills the file");
            module.warning("no error");
            module.error("starts the next €");
        }
        QVERIFY(!QFile::exists(file(7)));
        QVERIFY(readFile(file(8)).endsWith("ERROR: fills the file\r\n"));
        QVERIFY(readFile(file(9)).endsWith("ERROR: starts the next ?\r\n"));
        QCOMPARE(readFile(file(9)).count('\n'), 1);
    }
};

VESMIRA_TEST(TraceWindowTest)
#include "TraceWindowTest.moc"
