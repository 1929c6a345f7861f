/*
 * Checks geometry, selection, repainting, key handling and resources of the widgets by showing
 * them and reading back what Qt reports. The slots build their widgets and models on the stack, so
 * no state passes from one to the next. Much of the layout and painting is deferred to the event
 * loop, so the order of changing, letting events run and measuring is part of what is tested. Two
 * small probes serve the tree tests: one counts size hints, the other gathers painted areas.
 */
#include "FormFonts.h"
#include "InputCaptureTextBrowser.h"
#include "PercentTableView.h"
#include "QkivButtonIcons.h"
#include "QkivGuiGlobal.h"
#include "TableWidget.h"
#include "TagPasswordEdit.h"
#include "TestRunner.h"
#include "TreeView.h"
#include "WindowDriver.h"

#include <QDialog>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace {

// Counts the size hints a view asks for and passes them on unchanged, so the view behaves as with
// the standard delegate. The counter is mutable because sizeHint() is const, and it grows until a
// test resets it. A view does not own its delegate, so this has to outlive the view.
class MeasureCounter : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measures;
        return QStyledItemDelegate::sizeHint(option, index);
    }

    mutable int measures = 0;
};

// Adds up the areas of the paint events that reach the widget. The sum grows until the test clears
// it, so clear it just before the change to be observed.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The cast is valid for paint events only. Returning false lets the widget paint as usual.
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

    QRegion region;
};

} // namespace

class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void columnsTakeTheirShareOfTheWidth()
    {
        QStandardItemModel model(1, 3);
        TreeView tree;
        tree.setModel(&model);
        // A column without a share keeps the width it had before the resize.
        const int untouched = tree.columnWidth(1);
        tree.setColumnPercentWidth(0, 50);
        tree.resize(1010, 100);
        tree.show();
        // Half comes to 500 and not 505, so the share is not taken of the outer width of 1010.
        QCOMPARE(tree.columnWidth(0), 500);
        QCOMPARE(tree.columnWidth(1), untouched);

        tree.setColumnPercentWidth(1, 10);
        tree.setColumnMinimumWidth(0, 100);
        tree.setColumnMinimumWidth(1, 400);
        // Ten percent of some 600 pixels is about 60, so the minimum of 400 wins for column 1.
        // Column 0 would get about 300 for its 50 percent, which no longer fits beside 400, so it
        // shrinks to what is left, still above its own minimum of 100.
        tree.resize(606, tree.height());
        QTRY_COMPARE(tree.columnWidth(1), 400);
        QCOMPARE(tree.columnWidth(0), tree.viewport()->width() - 400);

        TableWidget table;
        // The share is set while the table has no columns yet and must be kept until column 1
        // exists.
        table.setColumnPercentWidth(1, 20);
        table.setColumnCount(3);
        table.resize(1010, 100);
        table.show();
        QCOMPARE(table.columnWidth(1), 200);
    }

    void theStretchedLastColumnMakesRoomForAScrollBar()
    {
        TableWidget table;
        table.setColumnCount(3);
        // The shares add up to 100 percent (45, 10 and 45), so the columns leave no slack that
        // could absorb the scroll bar.
        for (const int column : {0, 1, 2})
            table.setColumnPercentWidth(column, column == 1 ? 10 : 45);
        table.resize(700, 200);
        table.show();
        const int share = table.columnWidth(2);
        // Fifty rows do not fit into a height of 200, so the vertical scroll bar appears and
        // narrows the viewport. The columns must then fill the narrower viewport exactly, and the
        // last one has to give up width for it.
        table.setRowCount(50);
        QTRY_VERIFY(table.verticalScrollBar()->isVisible());
        QCOMPARE(table.horizontalHeader()->length(), table.viewport()->width());
        QVERIFY(table.columnWidth(2) < share);
    }

    void onlyALeftClickIntoFreeSpaceIsReported()
    {
        QStandardItemModel model(1, 1);
        TreeView tree;
        tree.setModel(&model);
        tree.show();
        const QSignalSpy clicked(&tree, &TreeView::clickedIntoFreeSpace);
        // The single row lies at the top, which leaves the centre of the viewport empty.
        const QPoint freeSpace = tree.viewport()->rect().center();

        // Neither a right click beside the row nor a left click on it may be reported. The second
        // one selects the row, so that the click below has a selection to clear.
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, freeSpace);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(model.index(0, 0)).center());
        QVERIFY(clicked.isEmpty());
        QVERIFY(tree.selectionModel()->hasSelection());

        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, freeSpace);
        QCOMPARE(clicked.size(), 1);
        QVERIFY(!tree.selectionModel()->hasSelection());
    }

    // The view forgets rows that are about to leave the model in a change of its layout only while
    // nothing that Qt moves on a removal alone stands among them or under them.
    void rowsAreLetGoOfOnlyWhileNothingFollowsThem()
    {
        QStandardItemModel model;
        for (const QString text : {"a", "b", "c", "d"}) {
            auto* row = new QStandardItem(text);
            row->appendRow(new QStandardItem(text + "1"));
            model.appendRow(row);
        }
        TreeView tree;
        tree.setModel(&model);
        for (int row = 0; row < model.rowCount(); ++row)
            tree.expand(model.index(row, 0));
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const QModelIndex a = model.index(0, 0);
        const QModelIndex b = model.index(1, 0);
        const QModelIndex c = model.index(2, 0);
        const QModelIndex d = model.index(3, 0);
        // NoUpdate makes the child of b current without selecting it, so the refusal for b rests
        // on the current row alone.
        tree.selectionModel()->setCurrentIndex(model.index(0, 0, b), QItemSelectionModel::NoUpdate);
        tree.selectionModel()->select(c, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QSignalSpy collapsed(&tree, &QTreeView::collapsed);

        QVERIFY(!tree.letGoOfRows({a, b}));                // the current row is under b
        QVERIFY(!tree.letGoOfRows({a, c}));                // c is selected
        QVERIFY(tree.letGoOfRows({model.index(0, 0, c)})); // a row under a selected one may go
        // Neither the refused calls nor the one for a childless row may have collapsed anything.
        QVERIFY(collapsed.isEmpty());
        QVERIFY(tree.isExpanded(a) && tree.isExpanded(b) && tree.isExpanded(c));
        // d is the last top-level row and is handed over together with its child, so nothing
        // follows the two. Letting go collapses d, and the signal comes once although two rows
        // were given.
        QVERIFY(tree.letGoOfRows({d, model.index(0, 0, d)}));
        QCOMPARE(collapsed.size(), 1);
        QVERIFY(!tree.isExpanded(d));

        // Qt scrolls a pressed row into view a moment later, once no double click can follow.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(b).center());
        QVERIFY(!tree.letGoOfRows({a}));
        // The margin of 200 ms lets the delayed scroll happen first. The click has also moved the
        // current row and the selection to b, so nothing else holds a back.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        QVERIFY(tree.letGoOfRows({a}));
        QVERIFY(!tree.isExpanded(a));
    }

    // The rows above the first one shown are not measured again after each layout, however many
    // there are: the count of size hints stays with the rows on screen.
    void aTreeScrolledFarDownMeasuresOnlyWhatItShows()
    {
        constexpr int Rows = 5'000;
        constexpr int Columns = 3;
        // Leaves room for 60 rows of 3 columns, that is 180 size hints. Measuring the whole model
        // cell by cell would take 15,000, so the limit tells the two cases clearly apart.
        constexpr int FewMeasures = 60 * Columns;
        QStandardItemModel model(Rows, Columns);
        MeasureCounter delegate;
        TreeView tree;
        tree.setStyleSheet("QTreeView { background-color: white; }");
        tree.setItemDelegate(&delegate);
        tree.setModel(&model);
        tree.resize(300, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.setCurrentIndex(model.index(0, 0)); // far above the row that the press makes current
        tree.scrollToBottom();
        QCoreApplication::processEvents();

        for (const auto& [what, action] : std::vector<std::pair<const char*, std::function<void()>>>{
                 {"repaint", [&] { tree.viewport()->repaint(); }},
                 {"press",
                  [&] {
                      QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, {10, 10});
                  }},
             }) {
            // A fresh layout forgets the measured heights, so both actions start from the same
            // state. The counter is reset after it, which keeps the size hints of the layout
            // itself out of the result.
            tree.doItemsLayout();
            delegate.measures = 0;
            action();
            QVERIFY2(delegate.measures < FewMeasures, qPrintable(QString("%1: %2").arg(what).arg(delegate.measures)));
        }
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, {10, 10});
        QVERIFY(tree.selectionModel()->isSelected(tree.indexAt({10, 10})));
        // The row hit lies in the lower half of the model, so the view has not jumped back to the
        // top meanwhile.
        QVERIFY(tree.indexAt({10, 10}).row() > Rows / 2);

        // A selection of many rows is repainted from the places of its ends, wherever they are.
        QVERIFY(!tree.visualRect(model.index(0, 0)).isValid());
        tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // In this mode the first row does get a rectangle, one that ends above the viewport,
        // whereas it had none before the switch.
        QVERIFY(tree.visualRect(model.index(0, 0)).bottom() < 0);
    }

    // Only rows on screen have a place, found from the rows on screen alone: the first row of all
    // is found by Qt only through a search of all the others. A change of a row on screen repaints
    // it; a change elsewhere waits until the row comes into view.
    void rowsOnScreenHaveAPlaceAndAreRepaintedWhenTheyChange_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("scrolledTo");
        QTest::newRow("scrolled down") << 5'000 << 100;
        QTest::newRow("at the top") << 5'000 << 0;
        QTest::newRow("fewer rows than fit") << 3 << 0;
    }

    void rowsOnScreenHaveAPlaceAndAreRepaintedWhenTheyChange()
    {
        QFETCH(int, rows);
        QFETCH(int, scrolledTo);
        QStandardItemModel model(rows, 2);
        TreeView tree;
        tree.setModel(&model);
        tree.resize(300, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // The scroll bar counts in rows here: a value of 100 brings row 100 to the top, as the
        // comparison below confirms.
        tree.verticalScrollBar()->setValue(scrolledTo);
        QCoreApplication::processEvents();

        const QModelIndex top = tree.indexAt({0, 0});
        const QModelIndex bottom = tree.indexAt({0, tree.viewport()->height() - 1});
        // With three rows the bottom edge hits no row, so the last row of the model, row 2, counts
        // as the last one on screen.
        const int last = bottom.isValid() ? bottom.row() : rows - 1;
        QCOMPARE(top.row(), scrolledTo);
        for (const int row : {scrolledTo, (scrolledTo + last) / 2, last})
            QVERIFY2(tree.visualRect(model.index(row, 1)).intersects(tree.viewport()->rect()),
                     qPrintable(QString::number(row)));
        // These are the neighbours just outside the screen. At the top the upper one would be row
        // -1, and with three rows the lower one would be row 3; such rows do not exist and are
        // skipped.
        for (const int row : {scrolledTo - 1, last + 1}) {
            if (row >= 0 && row < rows)
                QVERIFY2(!tree.visualRect(model.index(row, 0)).isValid(), qPrintable(QString::number(row)));
        }

        PaintedRegion painted(tree.viewport());
        // Gives the area repainted for a change of this row alone. Posted events are sent before
        // the region is cleared, as an older repaint would otherwise be counted, and again after
        // the change, as the repaint is itself only posted.
        const auto change = [&](int row) {
            QCoreApplication::sendPostedEvents(); // what was due before
            painted.region = {};
            model.setData(model.index(row, 1), QString("changed %1").arg(row));
            QCoreApplication::sendPostedEvents();
            return painted.region;
        };
        for (const int row : {scrolledTo, last}) {
            const QRect place = tree.visualRect(model.index(row, 1));
            // Overlap is enough, since the view may repaint more than the one cell.
            QVERIFY2(change(row).intersects(place), qPrintable(QString::number(row)));
        }
        if (last + 1 < rows)
            QVERIFY(change(last + 1).isEmpty());
    }

    // A change that comes while the view has yet to lay out new rows leaves the layout to the
    // event loop, where changes that come together share one.
    void aChangeBeforeThePendingLayoutDoesNotLayOutAtOnce()
    {
        QStandardItemModel model(5'000, 2);
        TreeView tree;
        tree.setModel(&model);
        tree.resize(300, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QCoreApplication::processEvents();

        // The range of the scroll bar follows each layout.
        const QSignalSpy laidOut(tree.verticalScrollBar(), &QScrollBar::rangeChanged);
        // The changes of data follow an insertion whose layout is still due, one far below the
        // screen and one on it. Neither may force the layout early.
        for (int change = 0; change < 3; ++change) {
            model.insertRow(0);
            model.setData(model.index(4'000, 1), "changed");
            model.setData(model.index(1, 1), "changed");
        }
        // No events have run since the loop, so a count above zero would mean a layout in the
        // middle of a change. Afterwards one layout has to cover all three insertions.
        QCOMPARE(laidOut.count(), 0);
        QTRY_COMPARE(laidOut.count(), 1);
        QCOMPARE(tree.indexAt({0, 0}), model.index(0, 0));
    }

    void percentTableFollowsTheModelsShape()
    {
        QStandardItemModel model(0, 7);
        PercentTableView table;
        table.resize(300, 200);
        table.show();
        table.setModel(&model);
        // The table fills up without being told: 4 rows share 200 pixels at 50 each. Once a column
        // is gone, 6 share 300 at 50 each, and after the resize 600 at 100 each.
        model.insertRows(0, 4);
        QCOMPARE(table.rowHeight(3), 50);
        model.removeColumn(0);
        QCOMPARE(table.columnWidth(5), 50);
        table.resize(600, 200);
        QCOMPARE(table.columnWidth(5), 100);
    }

    void consoleCapturesTabAndEscape()
    {
        QDialog dialog;
        InputCaptureTextBrowser console(&dialog);
        // Gives Tab another widget to move the focus to if the console does not keep the key.
        QPushButton neighbour(&dialog);
        dialog.show();
        QList<int> keys;
        connect(&console, &InputCaptureTextBrowser::keyPressed, [&](QKeyEvent* event) { keys.append(event->key()); });

        console.activateCapturing(true);
        for (const Qt::Key key : {Qt::Key_H, Qt::Key_Tab, Qt::Key_Escape})
            QTest::keyClick(&console, key);
        QVERIFY(dialog.isVisible());

        // Without capturing, Escape reaches the dialog and closes it, and the key is not reported:
        // the list still ends with the earlier Escape.
        console.activateCapturing(false);
        QTest::keyClick(&console, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(keys, QList<int>({Qt::Key_H, Qt::Key_Tab, Qt::Key_Escape}));
    }

    void passwordShowsOnlyWhileTypedAndNeedsAllDigits()
    {
        QWidget form;
        TagPasswordEdit edit(&form);
        edit.setObjectName("edit");
        form.show();
        WindowDriver window(&form);
        QCOMPARE(edit.password(), QByteArray(4, '\0'));

        QTest::keyClicks(&edit, "1122");
        QVERIFY(edit.displayText().startsWith("11-22"));
        // Half of the digits make no password, though the field already shows them in pairs.
        QVERIFY(!edit.password());

        // Dashes and the case of letters make no difference: both spellings give the same four
        // bytes.
        for (const char* typed : {"11-22-aB-44", "1122ab44"}) {
            window.type("edit", typed);
            QCOMPARE(edit.password(), QByteArray("\x11\x22\xAB\x44"));
            QVERIFY(!edit.displayText().contains("11"));
        }
    }

    void formGetsMonospaceAndRoomForItsTexts()
    {
        QWidget form;
        QPushButton narrow("Switch to Bootloader", &form), wide("Set", &form);
        // Both buttons get the same limit, but only the long text exceeds it. The limit of the
        // short one must stay at 55.
        narrow.setMaximumWidth(55);
        wide.setMaximumWidth(55);
        QWidget group(&form);
        group.setMinimumWidth(20);
        // Created without a parent; the layout hands it to the group, whose own minimum must grow
        // along with the button inside it.
        auto* member = new QPushButton("Switch to Firmware");
        member->setMinimumWidth(20);
        (new QHBoxLayout(&group))->addWidget(member);
        QLineEdit hex(&form);
        hex.setFont(QFont("Lucida Console"));

        FormFonts::adapt(&form);

        QVERIFY(narrow.maximumWidth() > narrow.fontMetrics().horizontalAdvance(narrow.text()));
        QVERIFY(group.minimumWidth() > member->fontMetrics().horizontalAdvance(member->text()));
        QCOMPARE(wide.maximumWidth(), 55);
        // A narrow and a wide letter take the same width only in a monospace font.
        QCOMPARE(hex.fontMetrics().horizontalAdvance('i'), hex.fontMetrics().horizontalAdvance('W'));
    }

    void coloursCycle()
    {
        QCOMPARE(QkivGlobal::getAlternatingDarkColors(9), QColor(Qt::darkCyan));
        QCOMPARE(QkivGlobal::getAlternatingRowColors(7, 3), QColor(255, 255, 191).darker(110));
    }

    void everyCompiledInPictureLoads()
    {
        for (const char* folder : {":/button", ":/icons", ":/logos", ":/QkivGuiLib"}) {
            QDirIterator pictures(folder, QDir::Files, QDirIterator::Subdirectories);
            // An empty or missing folder would skip the loop and pass unnoticed, so at least one
            // file is required.
            QVERIFY2(pictures.hasNext(), folder);
            while (pictures.hasNext()) {
                const QString path = pictures.next();
                QVERIFY2(!QPixmap(path).isNull() && !QIcon(path).pixmap(16).isNull(), qPrintable(path));
            }
        }
        QCOMPARE(QkivGlobal::getButtonIconResourcePath("error"), ":/button/burn_disk");
    }
};

VESMIRA_TEST(WidgetsTest)
#include "WidgetsTest.moc"
