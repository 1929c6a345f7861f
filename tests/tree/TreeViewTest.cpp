/*
 * Exercises the window around the tree: the sorted view, its context menu, the property table and
 * the buttons. Reads go into the row model, and a TagTreeProxy lets the new rows into the view
 * later and in sorted order, so tests wait until the view has caught up before they compare.
 * Clicks and double clicks go through TreeBench, whose jobs list collects the settings and editors
 * that were asked for. The helpers count the changes that the table reports, use the context menu
 * while it is open, and count paints.
 */
#include "AntennaEntry.h"
#include "GrantPermissions.h"
#include "InfoEntry.h"
#include "ModalAnswers.h"
#include "Settings.h"
#include "StyledItemDelegate.h"
#include "TagTreeProxy.h"
#include "TestRunner.h"
#include "TreeBench.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QTimer>

namespace {

/// How often the table was told that the value of the property changed.
int changesOf(const QSignalSpy& changes, const TreeBench& bench, const QString& property)
{
    const QAbstractItemModel* model = bench.table.model();
    // A property that the table does not show gives row -1, which no change covers, so the count
    // is then 0.
    const int row = model->match(model->index(0, 0), Qt::DisplayRole, property, 1, Qt::MatchExactly).value(0).row();
    // A change counts if its rows, first to last, include the property's row and its last column
    // is the value column. One signal for a block of rows is thus one change for each property in
    // it.
    return int(std::count_if(changes.cbegin(), changes.cend(), [row](const QList<QVariant>& change) {
        return change.at(0).toModelIndex().row() <= row && row <= change.at(1).toModelIndex().row() &&
               change.at(1).toModelIndex().column() == TreeItem::ValueColumn;
    }));
}

/// Opens the context menu on the row and returns its entries. While it is open, `meanwhile` runs
/// and then the chosen entry is triggered.
QStringList useMenu(
    TreeBench& bench, TreeItem* item, const QString& choice = {}, const std::function<void()>& meanwhile = [] {})
{
    const QPoint point = bench.pointAt(item);
    auto* menu = bench.view.findChild<QMenu*>();
    QStringList entries;
    QObject scope;
    // The signal emitted at the end does not return while the menu is open, so what happens in the
    // menu must be queued before it. The timer fires in the menu's own event loop. If no menu
    // opens, scope ends with the function and takes the pending call along, and the list stays
    // empty.
    QTimer::singleShot(0, &scope, [&] {
        meanwhile();
        // The menu closes before the chosen entry runs, and meanwhile() comes before both, so an
        // entry can meet a row that went while the menu was open.
        menu->close();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries << action->text();
            if (!action->isSeparator() && action->text() == choice)
                action->trigger();
        }
    });
    emit bench.view.customContextMenuRequested(point);
    return entries;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds 1 for a paint and 0 for another event. Returning false lets the watched widget
        // handle the event as usual.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TreeViewTest : public QObject
{
    Q_OBJECT

private slots:
    void newRowsAppearSortedAndExpandedInOneStep()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        RSSI_Information rssi(50);
        rssi.addChannel("Q", 0, 32, 16, "dB");
        // The turns of the event loop in which the view's rows changed.
        int turns = 0;
        // A timer of 0 ms fires once per pass of the event loop, so turns numbers the passes. The
        // set holds a pass once, however many changes it brought, and a size of 1 therefore means
        // a single step.
        QTimer turn;
        QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
        turn.start(0);
        QSet<int> changes;
        const auto noteChange = [&] { changes.insert(turns); };
        QObject::connect(bench.view.model(), &QAbstractItemModel::layoutChanged, &turn, noteChange);
        QObject::connect(bench.view.model(), &QAbstractItemModel::rowsInserted, &turn, noteChange);

        // The ids come unsorted, and "gone" is removed before the event loop runs, so it must
        // neither show up nor cost a second step.
        for (const char* id : {"C", "gone", "A", "B"})
            read(reader, id, rssi, FREQUENCY_Information(865700));
        reader->anntenna(0)->removeTag("gone");

        QTRY_COMPARE(bench.shownUnder(reader->anntenna(0)), QStringList({"A", "B", "C"}));
        QCOMPARE(changes.size(), 1);
        TagEntry* tag = reader->anntenna(0)->tag("B");
        // The view sorts the records, whereas the tag keeps the strength as child 0 and the
        // frequency as child 1. The frequency row is expanded; the strength row stays closed
        // although it has the channel Q below it.
        QCOMPARE(bench.shownUnder(tag), QStringList({"FREQUENCY  =>  ", "RSSI"}));
        for (TreeItem* item : std::initializer_list<TreeItem*>{reader, reader->anntenna(0), tag, tag->child(1)})
            QVERIFY(bench.view.isExpanded(bench.indexOf(item)));
        QVERIFY(!bench.view.isExpanded(bench.indexOf(tag->child(0))));

        Settings::d->setParseTagIds(true);
        QCOMPARE(bench.shownUnder(reader->anntenna(0)).first(), "decoded A");
    }

    void countsSortAsNumbersAndKeepTheirOrderUpToDate()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        const auto readOften = [reader](const QString& id, int times) {
            while (times-- > 0)
                read(reader, id);
        };
        bench.view.sortByColumn(TreeItem::ReadCountColumn, Qt::AscendingOrder);
        readOften("A", 10);
        readOften("B", 9);
        // A was read 10 times and B 9 times. Compared as text, 10 would come before 9 and put A
        // first.
        QTRY_COMPARE(bench.shownUnder(reader->anntenna(0)), QStringList({"B", "A"}));

        // B now has 11 reads against 10 and must move behind A without another call to sort.
        readOften("B", 2);
        QTRY_COMPARE(bench.shownUnder(reader->anntenna(0)), QStringList({"A", "B"}));

        // Readers keep the order in which they were attached. By count, the idle one with 0 would
        // stand before the other with 21.
        const ReaderEntry* idle = bench.attach();
        QCOMPARE(bench.shownUnder(bench.root()), QStringList({cell(reader), cell(idle)}));
    }

    void rowsThatWereHeldBackStandWhereAFullSortPutsThem_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<bool>("underAntennas");
        // Crosses the columns from IdColumn on with both orders and with both places for a tag,
        // under an antenna or directly under the reader.
        for (int column = TreeItem::IdColumn; column < TreeItem::ColumnCount; ++column) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                for (const bool underAntennas : {true, false}) {
                    QTest::addRow("column %d %s %s", column, order == Qt::AscendingOrder ? "up" : "down",
                                  underAntennas ? "antennas" : "reader")
                        << column << order << underAntennas;
                }
            }
        }
    }

    void rowsThatWereHeldBackStandWhereAFullSortPutsThem()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(bool, underAntennas);
        constexpr int Rounds = 3;
        constexpr int TagsPerRound = 12;
        TreeBench bench;
        // Two antennas are needed here, because a read that names none would go under the antenna
        // if there were just one.
        ReaderEntry* reader = bench.attach(2);
        bench.view.sortByColumn(column, order);
        auto* proxy = bench.control.findChild<TagTreeProxy*>();
        RSSI_Information rssi(50);
        rssi.addChannel("Q", 0, 32, 16, "dB");

        // Ids in scattered order, some read more often than others, with records that come late.
        int tags = 0;
        for (int round = 0; round < Rounds; ++round) {
            for (int i = 0; i < TagsPerRound; ++i, ++tags) {
                // 37 and 101 have no common factor, so the 36 tags get different ids in scattered
                // order: 000, 037, 074, 010 and so on. With three digits they sort as text just as
                // they do as numbers.
                const QString id = QString("%1").arg(tags * 37 % 101, 3, 10, QChar('0'));
                // One, two or three reads by the tag's number, so that sorting by count meets ties
                // as well as differences.
                for (int times = 0; times <= tags % 3; ++times) {
                    if (underAntennas)
                        read(reader, id, ANTENNA_Information(1 + tags % 2),
                             FREQUENCY_Information(865700 + 600 * round));
                    else
                        read(reader, id, FREQUENCY_Information(865700 + 600 * round));
                }
            }
            // Tag 000 comes first in the first round, and its row is in the view by now. Its
            // strength record arrives from the second round on and has to be sorted in below a row
            // that is already shown.
            if (round > 0 && underAntennas)
                read(reader, "000", ANTENNA_Information(1), rssi);
            else if (round > 0)
                read(reader, "000", rssi);
            const auto shownTags = [&] {
                // Under the reader stand its antennas and its tags. Its children less its tags are
                // the 2 antennas, so after the first round 14 shown rows give 14 - 14 + 12 = 12
                // tags.
                if (!underAntennas)
                    return proxy->rowCount(bench.indexOf(reader)) - reader->childCount() + reader->tagCount();
                return proxy->rowCount(bench.indexOf(reader->anntenna(0))) +
                       proxy->rowCount(bench.indexOf(reader->anntenna(1)));
            };
            // Waiting in each round puts its tags into the view before the next round starts, so
            // later rows have to find their places among those already there.
            QTRY_COMPARE_WITH_TIMEOUT(shownTags(), tags, CatchUpPatienceMs);
        }
        const QAbstractItemModel& model = *proxy->sourceModel();
        QTRY_COMPARE_WITH_TIMEOUT(shownBelow(*proxy, {}).size(), shownBelow(model, {}).size(), CatchUpPatienceMs);

        // Taken before invalidate(), which makes the proxy sort everything anew. Equal lists mean
        // that the rows let in bit by bit already stood in the right places.
        const QStringList shown = shownBelow(*proxy, {});
        QCOMPARE(shown.filter("RSSI").size(), 1);
        proxy->invalidate();
        QCOMPARE(shown, shownBelow(*proxy, {}));
    }

    void clearingLeavesReadersAndAntennasAndTheSameReadsBuildTheSameTree()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach(2);
        auto* proxy = bench.control.findChild<TagTreeProxy*>();
        const auto readAll = [reader] {
            // 7 and 30 have no common factor, so the loop gives 30 different ids. Every third read
            // names no antenna and lands directly under the reader; the others go to antenna 1 for
            // an even i and to antenna 2 for an odd one.
            for (int i = 0; i < 30; ++i) {
                const QString id = QString::number(i * 7 % 30);
                if (i % 3 == 0)
                    read(reader, id, FREQUENCY_Information(865700));
                else
                    read(reader, id, ANTENNA_Information(1 + i % 2), FREQUENCY_Information(866300));
            }
        };
        readAll();
        QTRY_COMPARE_WITH_TIMEOUT(shownBelow(*proxy, {}).size(), shownBelow(*proxy->sourceModel(), {}).size(),
                                  CatchUpPatienceMs);
        // The reader's own count goes on.
        const QStringList before = shownBelow(*proxy, {}).mid(1);
        const QStringList antennas = before.filter("1|Antenna");
        QCOMPARE(antennas.size(), 2);

        // Id 7 comes from i = 1 and so stands under antenna 2. It is selected when the clear takes
        // it, and the selection has to move up to that antenna.
        bench.click(reader->anntenna(1)->tag("7"));
        // One antenna is closed and the other left open, to see that a clear keeps both as they
        // are.
        bench.view.collapse(bench.indexOf(reader->anntenna(0)));
        const QPointer<TagEntry> cleared = reader->anntenna(1)->tag("7");

        bench.clearButton.click();
        QCOMPARE(bench.control.selectedItem(), reader->anntenna(1));
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(reader->anntenna(1)));
        QVERIFY(bench.view.isExpanded(bench.indexOf(reader)));
        QVERIFY(!bench.view.isExpanded(bench.indexOf(reader->anntenna(0))));
        QVERIFY(bench.view.isExpanded(bench.indexOf(reader->anntenna(1))));
        QCOMPARE(shownBelow(*proxy, {}).mid(1), antennas);
        QCOMPARE(shownBelow(*proxy->sourceModel(), {}).mid(1), antennas);
        QCOMPARE(reader->tagCount(), 0);
        // Deleted after the click, a few at a time.
        QTRY_VERIFY(cleared.isNull());

        readAll();
        // The list in before lacks the reader's own line, hence the 1.
        QTRY_COMPARE_WITH_TIMEOUT(shownBelow(*proxy, {}).size(), before.size() + 1, CatchUpPatienceMs);
        QCOMPARE(shownBelow(*proxy, {}).mid(1), before);
    }

    void clearingLeavesTheCurrentRowWhereTheKeysPutIt_data()
    {
        QTest::addColumn<int>("keyPresses");
        QTest::addColumn<QString>("keyedTo");
        QTest::addColumn<QString>("current"); // of the rows that stay
        // The reader, its first antenna, the second one and its tag.
        QTest::newRow("antenna") << 1 << "Antenna # 1"
                                 << "Antenna # 1";
        QTest::newRow("tag") << 3 << "A"
                             << "Antenna # 2";
    }

    void clearingLeavesTheCurrentRowWhereTheKeysPutIt()
    {
        QFETCH(int, keyPresses);
        QFETCH(QString, keyedTo);
        QFETCH(QString, current);
        TreeBench bench;
        ReaderEntry* reader = bench.attach(2);
        read(reader, "A", ANTENNA_Information(2));
        QTRY_VERIFY(bench.indexOf(reader->anntenna(1)->tag("A")).isValid());
        // The click chooses the row for the table, and the keys then move just the view's current
        // row. Three steps down from the reader lead over both antennas to A, and the clear moves
        // the current row from A up to its antenna.
        bench.click(reader);
        for (int i = 0; i < keyPresses; ++i)
            QTest::keyClick(&bench.view, Qt::Key_Down);
        QCOMPARE(bench.view.currentIndex().data().toString(), keyedTo);

        bench.clearButton.click();
        QCOMPARE(bench.view.currentIndex().data().toString(), current);
        QVERIFY(bench.view.selectionModel()->isSelected(bench.view.currentIndex()));
        // Only a click chooses the row that the table shows.
        QCOMPARE(bench.control.selectedItem(), reader);
    }

    void aLateReadIsRepainted()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        read(reader, "A", BATTERY_Information(80));
        bench.pointAt(reader->anntenna(0)->tag("A"));
        bench.root()->updateDynamicInfo();
        PaintCounter counter;
        // The view paints in its viewport, so the filter has to sit there.
        bench.view.viewport()->installEventFilter(&counter);
        QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
        // Paints left over from before the read are done here and then taken out of the count.
        QCoreApplication::sendPostedEvents();
        counter.paints = 0;

        read(reader, "A", BATTERY_Information(10));
        bench.root()->updateDynamicInfo();
        // Delivers just the window's waiting update requests, so the tick must have asked for the
        // repaint already.
        QCoreApplication::sendPostedEvents(&bench.window, QEvent::UpdateRequest);
        QVERIFY(counter.paints > 0);
    }

    void manyScatteredRowsGoTogetherAndTheRestStayAsTheyWere_data()
    {
        QTest::addColumn<QString>("clicked");
        // The ids run from 10 to 35 and the even ones go. 21 stays, while 34 is the last and 10
        // the first of the rows that leave, so the selected row goes at either end of the removal.
        QTest::newRow("selection stays") << "21";
        QTest::newRow("selection goes early") << "34";
        QTest::newRow("selection goes late") << "10";
    }

    void manyScatteredRowsGoTogetherAndTheRestStayAsTheyWere()
    {
        QFETCH(QString, clicked);
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        AntennaEntry* antenna = reader->anntenna(0);
        QStringList staying;
        for (int id = 10; id < 36; ++id) {
            read(reader, QString::number(id), BATTERY_Information(1));
            if (id % 2)
                staying << QString::number(id);
        }
        bench.click(antenna->tag(clicked));
        bench.view.collapse(bench.indexOf(antenna->tag("13")));
        const int columnWidth = bench.view.columnWidth(0);
        QSignalSpy removals(bench.view.model(), &QAbstractItemModel::rowsRemoved);

        // A new scan drops the tags that it did not read, so reading the odd ids makes the even
        // ones go at the stop.
        reader->reader()->startPipe();
        for (const QString& id : qAsConst(staying))
            read(reader, id);
        reader->reader()->stopPipe();

        QCOMPARE(bench.shownUnder(antenna), staying);
        // The 13 rows that go are separated by rows that stay. Removed range by range they would
        // give 13 signals, as many as there are rows staying, so a smaller number means that they
        // went together.
        QVERIFY(removals.size() < staying.size());
        // If the selected tag is gone, its antenna takes over the selection.
        TreeItem* selected = staying.contains(clicked) ? static_cast<TreeItem*>(antenna->tag(clicked)) : antenna;
        QCOMPARE(bench.control.selectedItem(), selected);
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(selected));
        QVERIFY(bench.view.isExpanded(bench.indexOf(antenna->tag("11"))));
        QVERIFY(!bench.view.isExpanded(bench.indexOf(antenna->tag("13"))));
        QCOMPARE(bench.view.columnWidth(0), columnWidth);
        QVERIFY(!bench.window.grab().isNull());
    }

    // A bar is drawn once and shown again wherever one looks the same: each shows its own value,
    // as the style draws it, also when it was drawn before.
    void aBarShowsItsOwnValueAsTheStyleDrawsIt()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        read(reader, "A", RSSI_Information(50));
        read(reader, "B", RSSI_Information(80));
        const auto barOf = [&](const QString& id) {
            TagEntry* tag = reader->anntenna(0)->tag(id);
            for (int row = 0; row < tag->childCount(); ++row) {
                if (cell(tag->child(row)).startsWith("RSSI"))
                    return tag->child(row);
            }
            // The cast gives both returns of the lambda the same type.
            return static_cast<TreeItem*>(nullptr);
        };
        QVERIFY(barOf("A") && barOf("B"));
        QTRY_VERIFY(bench.indexOf(barOf("A")).isValid() && bench.indexOf(barOf("B")).isValid());

        QAbstractItemDelegate* delegate = bench.view.itemDelegate();
        const QRect rect(0, 0, 110, 16);
        const auto image = [&rect](const std::function<void(QPainter&)>& draw) {
            QImage drawn(rect.size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            draw(painter);
            return drawn;
        };
        const auto shown = [&](TreeItem* bar) {
            QStyleOptionViewItem option;
            option.rect = rect;
            // The delegate paints this one cell into an image of its own, so that neither
            // neighbouring cells nor the state of the view get into the picture.
            const QModelIndex index = bench.indexOf(bar).siblingAtColumn(InfoEntry::BarColumn);
            return image([&](QPainter& painter) { delegate->paint(&painter, option, index); });
        };
        const std::unique_ptr<QStyle> style(QStyleFactory::create("fusion"));
        const auto styled = [&](int percent) {
            QStyleOptionProgressBar bar;
            bar.rect = rect;
            bar.maximum = 100;
            bar.progress = percent;
            bar.text = QString("%1 %").arg(percent);
            bar.textVisible = true;
            return image([&](QPainter& painter) { style->drawControl(QStyle::CE_ProgressBar, &bar, &painter); });
        };
        // A kept bar is laid over the cell, and its rounded edges may differ by the rounding of that.
        const auto alike = [](const QImage& a, const QImage& b) {
            if (a.size() != b.size())
                return false;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    if (qAbs(qRed(p) - qRed(q)) > 1 || qAbs(qGreen(p) - qGreen(q)) > 1 || qAbs(qBlue(p) - qBlue(q)) > 1)
                        return false;
                }
            }
            return true;
        };
        // By the second pass both bars have been drawn before. Taking two values in turn shows
        // that a bar kept for 50 is not used for 80.
        for (int pass = 0; pass < 2; ++pass) {
            QVERIFY(alike(shown(barOf("A")), styled(50)));
            QVERIFY(alike(shown(barOf("B")), styled(80)));
        }
        // Without this difference the checks above would hold for the wrong bar too.
        QVERIFY(!alike(styled(50), styled(80)));
    }

    void aDoubleClickNarrowsTheViewUntilTheReaderOrTheUserLeaves()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach(2);
        QSignalSpy selected(&bench.control, &TagTreeControl::readerSelected);
        QSignalSpy unselected(&bench.control, &TagTreeControl::readerUnselected);
        // Removing the reader has to come last, as the passes before it still need the reader.
        const std::function<void()> waysOut[] = {[&] { bench.backButton.click(); }, [&] { bench.attach(); },
                                                 [&] { bench.root()->removeReader(reader->readerId()); }};
        // A double click on an antenna must leave the view as it is.
        bench.doubleClick(reader->anntenna(0));
        QVERIFY(selected.isEmpty());

        for (const auto& leave : waysOut) {
            bench.doubleClick(reader, TreeItem::ReadCountColumn);
            // The reader's row is now the root of the view, so its two antennas are the top rows.
            QCOMPARE(bench.view.model()->rowCount(bench.view.rootIndex()), 2);
            QVERIFY(bench.strip.isVisible());
            QCOMPARE(bench.readerName.text(), cell(reader));

            // Clearing resets the model, and a reset sends a view back to the whole tree.
            read(reader, "A", ANTENNA_Information(2));
            bench.clearButton.click();
            QCOMPARE(bench.view.rootIndex(), bench.indexOf(reader));
            QVERIFY(bench.strip.isVisible());
            QVERIFY(bench.view.isExpanded(bench.indexOf(reader->anntenna(1))));
            // One narrowing is open here, so there is one more selected than unselected signal.
            // Leaving makes the numbers equal, whichever way out was taken.
            QCOMPARE(unselected.size(), selected.size() - 1);

            leave();
            QVERIFY(!bench.view.rootIndex().isValid());
            QVERIFY(!bench.strip.isVisible());
            QCOMPARE(unselected.size(), selected.size());
        }
    }

    void aLostReaderStaysAsAnOfflineRowUntilItIsReplacedOrRemoved()
    {
        TreeBench bench;
        const ReaderEntry* online = bench.attach();
        const QPointer<ReaderEntry> lost = bench.attach();
        const QString readerId = lost->readerId();
        read(lost, "A", BATTERY_Information(1));
        // The selected record lies deep below the reader, so the selection has to climb up to the
        // reader's row when everything under it goes.
        bench.click(lost->anntenna(0)->tag("A")->child(0));

        bench.device().reboot();
        QTRY_COMPARE(cell(lost, TreeItem::TagTypeColumn), "Offline");
        // A read that arrives after the loss must not build rows under the offline reader.
        read(lost, "late");
        QCOMPARE(lost->childCount(), 0);
        QCOMPARE(bench.control.selectedItem(), lost);
        QCOMPARE(bench.shownProperty("State"), "Offline");
        QVERIFY(!bench.window.grab().isNull());

        const ReaderEntry* again = bench.attachAgain();
        // The new row replaces the offline one with the same id, so there are still two readers,
        // and the id now leads to the new one.
        QTRY_VERIFY(!lost);
        QCOMPARE(bench.root()->childCount(), 2);
        QCOMPARE(bench.application.reader(readerId), again->reader());
        QVERIFY(!again->isOffline());

        bench.device().dropLink();
        QTRY_VERIFY(again->isOffline());
        bench.control.removeOfflineReader();
        QCOMPARE(bench.root()->readerList(), QStringList(online->readerId()));
        QCOMPARE(bench.control.selectedItem(), bench.root());
    }

    void theTableFollowsTheClickedRowAndItsButtonAsksForTheSettings()
    {
        TreeBench bench;
        bench.settingsButton.click();
        QCOMPARE(bench.settingsButton.text(), "Application Settings");
        ReaderEntry* reader = bench.attach(2);
        bench.settingsButton.click();
        QCOMPARE(bench.shownProperty("Antenna Count"), "2");
        QCOMPARE(bench.table.columnSpan(18, 0), 2);

        read(reader, "A", ANTENNA_Information(2));
        bench.click(reader->anntenna(1));
        // With an antenna selected the button adds no job, so the four clicks of this test make
        // the three jobs compared below.
        bench.settingsButton.click();
        bench.click(reader->anntenna(1)->tag("A"));
        bench.settingsButton.click();
        QCOMPARE(bench.jobs, QList<QVariantList>({{int(ShowApplicationSettings)},
                                                  {int(ShowSettingsOfReader), reader->readerId()},
                                                  {int(ShowSettingsOfTag), reader->readerId(), "A", 2U}}));

        bench.click(bench.root());
        bench.root()->updateDynamicInfo();
        QSignalSpy changes(bench.table.model(), &QAbstractItemModel::dataChanged);
        // A tag read again changes none of the root's figures, so the table must hear nothing. Tag
        // B then raises Read - Tags to 2, and exactly one change has to tell of it.
        read(reader, "A", ANTENNA_Information(2));
        bench.root()->updateDynamicInfo();
        QCOMPARE(changes.size(), 0);
        read(reader, "B");
        QTRY_COMPARE(changesOf(changes, bench, "Read - Tags"), 1);
        QCOMPARE(bench.shownProperty("Read - Tags"), "2");
    }

    void eachRowOfTheTableFitsItsText()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        emit reader->reader()->inventoryStarted();
        const QString longId(40, 'A'); // shown on two lines
        read(reader, longId);
        read(reader, "B");
        const QAbstractItemModel* model = bench.table.model();
        const auto heightOf = [&](const QString& property) {
            return bench.table.rowHeight(
                model->match(model->index(0, 0), Qt::DisplayRole, property, 1, Qt::MatchExactly).value(0).row());
        };

        bench.click(reader->anntenna(0)->tag(longId));
        QVERIFY(heightOf("Tag Id") > heightOf("Tag Type"));
        const int oneLine = heightOf("Tag Type");
        bench.click(reader->anntenna(0)->tag("B"));
        // The long id made this row higher, and it has to shrink again for the short one.
        QCOMPARE(heightOf("Tag Id"), oneLine);
        for (int tick = 0; tick < 3; ++tick) {
            read(reader, "B");
            bench.root()->updateDynamicInfo();
        }
        QCOMPARE(heightOf("Read Count"), oneLine);
    }

    void theTableHearsOfEveryChangeOfARowThatItShowsAgain()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        emit reader->reader()->inventoryStarted();
        read(reader, "A");
        read(reader, "B");
        bench.root()->updateDynamicInfo();
        TagEntry* first = reader->anntenna(0)->tag("A");
        TagEntry* second = reader->anntenna(0)->tag("B");
        QSignalSpy changes(bench.table.model(), &QAbstractItemModel::dataChanged);
        // Counts the changes from one read and one tick, so 1 means that the table was told once,
        // with nothing missed or doubled.
        const auto changesOnARead = [&] {
            changes.clear();
            read(reader, "A");
            bench.root()->updateDynamicInfo();
            return changesOf(changes, bench, "Read Count");
        };

        // A tick that finds nobody watching a row must not keep it from the next watcher.
        bench.click(first);
        QCOMPARE(changesOnARead(), 1);
        bench.click(second);
        bench.root()->updateDynamicInfo();
        bench.click(first);
        QCOMPARE(changesOnARead(), 1);
        // One read at the start and two by changesOnARead().
        QCOMPARE(bench.shownProperty("Read Count"), "3");

        // The table shows the first tag, but a listener connected directly to the second must
        // still hear of its read.
        QSignalSpy ownListener(second, &TreeItem::informationChanged);
        bench.click(first);
        read(reader, "B");
        bench.root()->updateDynamicInfo();
        QCOMPARE(ownListener.size(), 1);
    }

    void theMenuOffersWhatTheRowAndThePermissionsAllow()
    {
        TreeBench bench;
        ReaderEntry* active = bench.attach(Sim::activeReader());
        ReaderEntry* reader = bench.attach(Sim::passiveReader().withApplication(QkivGlobal::APP_VORN_SCANNER));
        const QString id = reader->readerId();
        read(reader, "A");
        read(active, "B");
        TagEntry* tag = reader->anntenna(0)->tag("A");

        QCOMPARE(useMenu(bench, bench.root(), "Settings"), QStringList({"Add reader", "Settings", "Clear Tags"}));
        QCOMPARE(useMenu(bench, reader->anntenna(0)), QStringList());
        QCOMPARE(useMenu(bench, reader, "Application Settings"),
                 QStringList({"Settings", "Application Settings", "Remove reader"}));
        Settings::d->setParseTagIds(true);
        QCOMPARE(useMenu(bench, tag, "Copy TagId to Clipboard"), QStringList({"Settings", "Copy TagId to Clipboard"}));
        // The clipboard gets the id as the view shows it, decoded, and not the plain A.
        QCOMPARE(QGuiApplication::clipboard()->text(), "decoded A");

        grantPermissions({Permissions::PIPES_ENABLED, Permissions::READER_ENGINEERING});
        useMenu(bench, reader, "Pipe Editor");
        useMenu(bench, reader, "Engineering Mode");
        useMenu(bench, tag, "Engineering Mode");
        // The permission alone is not enough: a tag of the active reader does not get this entry.
        QVERIFY(!useMenu(bench, active->anntenna(0)->tag("B")).contains("Engineering Mode"));
        // The tag goes while its menu is open. Its Settings entry must then do nothing, so the
        // jobs stay at the five asked for before.
        useMenu(bench, tag, "Settings", [reader] { reader->clearTags(); });
        QCOMPARE(bench.jobs, QList<QVariantList>({{int(ShowApplicationSettings)},
                                                  {int(ShowAppSettingsOfReader), id},
                                                  {int(ShowPipeOfReader), id},
                                                  {int(ShowEngineeringForReader), id},
                                                  {int(ShowEngineeringForTag), id, "A", 1U}}));
    }

    void removingAReaderAsksFirstAndReleasesIt()
    {
        TreeBench bench;
        ModalAnswers modals;
        // This tag comes from the simulated device during a scan and not from read(), so the test
        // has to wait for it to arrive.
        ReaderEntry* reader = bench.attach(Sim::passiveReader().withTag(Sim::plainTag()));
        reader->reader()->startPipe();
        QTRY_COMPARE(reader->tagCount(), 1);

        // The answer is laid ready first, since the question holds up the call that opens it.
        modals.expectBox(QMessageBox::No);
        useMenu(bench, reader, "Remove reader");
        QCOMPARE(modals.last().text, "Do you want to remove the selected reader?");
        QCOMPARE(bench.root()->childCount(), 1);

        modals.expectBox(QMessageBox::Yes);
        useMenu(bench, reader, "Remove reader");
        QCOMPARE(bench.root()->childCount(), 0);
        // The device loses its host a little after the row has gone, hence the wait.
        QTRY_COMPARE(bench.device().hostCount(), 0);
        QVERIFY(bench.application.readerList().isEmpty());
        QCOMPARE(propertyOf(bench.root(), "Shown - Tags"), "0");
    }

    void aBarStopsAtItsMaximum()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        const auto barAt = [&](uchar value) {
            read(reader, "A", BATTERY_Information(value));
            const QPoint point = bench.pointAt(reader->anntenna(0)->tag("A")->child(0), TreeItem::TagTypeColumn);
            return bench.view.viewport()->grab(bench.view.visualRect(bench.view.indexAt(point))).toImage();
        };
        // If 50 and 100 looked the same, equal pictures for 200 and 100 would prove nothing.
        QVERIFY(barAt(50) != barAt(100));
        QCOMPARE(barAt(200), barAt(100));
    }

    void richTextIsMeasuredWithoutItsMarkupAndWraps()
    {
        // A plain word, the same word in markup, and a text of forty words that cannot fit on one
        // line of 100 pixels.
        const QStringListModel model({"word", "<span>word</span>", QString("word ").repeated(40)});
        const StyledItemDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 100, 20);
        const auto sizeOf = [&](int row) { return delegate.sizeHint(option, model.index(row)); };

        QCOMPARE(sizeOf(1), sizeOf(0));
        QVERIFY(sizeOf(2).width() <= 100 && sizeOf(2).height() > 3 * sizeOf(0).height());
    }
};

VESMIRA_TEST(TreeViewTest)
#include "TreeViewTest.moc"
