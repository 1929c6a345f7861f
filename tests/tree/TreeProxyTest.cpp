#include "AntennaEntry.h"
#include "Settings.h"
#include "TagTreeModel.h"
#include "TagTreeProxy.h"
#include "TestRunner.h"
#include "TreeBench.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>

namespace {

TagTreeProxy& proxyOf(TreeBench& bench)
{
    return *bench.control.findChild<TagTreeProxy*>();
}

/// Waits until the view shows every row of the model, and returns what it shows; a full sort
/// from the model's order must give the same.
QStringList settled(TreeBench& bench)
{
    TagTreeProxy& proxy = proxyOf(bench);
    const auto allShown = [&] { return shownBelow(proxy, {}).size() == shownBelow(*proxy.sourceModel(), {}).size(); };
    if (!QTest::qWaitFor(allShown, CatchUpPatienceMs))
        return {"the view never showed all rows"};
    return shownBelow(proxy, {});
}

QStringList sortedAgain(TreeBench& bench)
{
    proxyOf(bench).invalidate();
    return shownBelow(proxyOf(bench), {});
}

/// Three digits, the ids of neighbouring numbers far apart.
QString idOf(int i)
{
    return QString("%1").arg(i * 37 % 101, 3, 10, QChar('0'));
}

/// Whether all of `part` is in `whole`, in the same order.
bool isPartOf(const QStringList& part, const QStringList& whole)
{
    auto next = whole.cbegin();
    for (const QString& row : part) {
        next = std::find(next, whole.cend(), row);
        if (next == whole.cend())
            return false;
        ++next;
    }
    return true;
}

/// Two tags to one antenna, the next two to the other.
ANTENNA_Information antennaOf(int i)
{
    return ANTENNA_Information(1 + i / 2 % 2);
}

} // namespace

class TreeProxyTest : public QObject
{
    Q_OBJECT

private slots:
    void equalKeysStandInTheModelsOrder_data()
    {
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("whileTriggered");
        QTest::newRow("ascending") << Qt::AscendingOrder << QStringList({"C", "D", "A", "B"});
        QTest::newRow("descending") << Qt::DescendingOrder << QStringList({"A", "B", "C", "D"});
    }

    void equalKeysStandInTheModelsOrder()
    {
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, whileTriggered);
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        AntennaEntry* antenna = reader->anntenna(0);
        bench.view.sortByColumn(TreeItem::StateColumn, order);
        for (const char* id : {"A", "B", "C", "D"})
            read(reader, id);
        QTRY_COMPARE(bench.shownUnder(antenna), QStringList({"A", "B", "C", "D"}));

        // The state column shows the trigger for a moment, and nothing before and after.
        read(reader, "B", TRIGGER_Information(1, "door"));
        read(reader, "A", TRIGGER_Information(1, "door"));
        QCOMPARE(bench.shownUnder(antenna), whileTriggered);
        const QStringList shown = shownBelow(proxyOf(bench), {});
        QCOMPARE(shown, sortedAgain(bench));

        QTRY_COMPARE(cell(antenna->tag("A"), TreeItem::StateColumn), "");
        QTRY_COMPARE(cell(antenna->tag("B"), TreeItem::StateColumn), "");
        QCOMPARE(bench.shownUnder(antenna), QStringList({"A", "B", "C", "D"}));
    }

    void rowsThatGoInOnePassLeaveNothingBehind_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::newRow("by id") << int(TreeItem::IdColumn) << Qt::AscendingOrder;
        QTest::newRow("by id, descending") << int(TreeItem::IdColumn) << Qt::DescendingOrder;
        QTest::newRow("by state") << int(TreeItem::StateColumn) << Qt::AscendingOrder;
    }

    // Ending a scan removes every tag that it did not read, in one pass: the shown, the expanded,
    // the selected and those still held back from the view.
    void rowsThatGoInOnePassLeaveNothingBehind()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        constexpr int Tags = 40;
        TreeBench bench;
        ReaderEntry* reader = bench.attach(2);
        bench.view.sortByColumn(column, order);
        RSSI_Information rssi(50);
        rssi.addChannel("Q", 0, 32, 16, "dB");
        for (int i = 0; i < Tags; ++i)
            read(reader, idOf(i), antennaOf(i), FREQUENCY_Information(865700));
        settled(bench);
        bench.click(reader->anntenna(1)->tag(idOf(2)));
        bench.view.collapse(bench.indexOf(reader->anntenna(0)->tag(idOf(4))));

        // Held back when the scan ends: new tags that go with it, and new tags and rows that stay.
        for (int i = Tags; i < Tags + 6; ++i)
            read(reader, idOf(i), antennaOf(i), FREQUENCY_Information(866300));
        // Every other tag goes, too many ranges to remove one by one.
        QSignalSpy relayouts(proxyOf(bench).sourceModel(), &QAbstractItemModel::layoutChanged);
        reader->reader()->startPipe();
        for (int i = 1; i < Tags + 10; i += 2)
            read(reader, idOf(i), antennaOf(i), rssi);
        reader->reader()->stopPipe();

        const QStringList shown = settled(bench);
        QCOMPARE(shown, sortedAgain(bench));
        QCOMPARE(reader->tagCount(), Tags / 2 + 5);
        QCOMPARE(shown.filter("RSSI").size(), Tags / 2 + 5);
        QVERIFY(!relayouts.isEmpty());
        QCOMPARE(bench.control.selectedItem(), reader->anntenna(1));
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(reader->anntenna(1)));
        QVERIFY(bench.view.isExpanded(bench.indexOf(reader->anntenna(1)->tag(idOf(Tags + 3)))));
        QVERIFY(!bench.window.grab().isNull());
    }

    // A removal makes Qt go through every expanded row, twice, so the tags that grow too old leave
    // together, however they stand: in one change of layout, once the view has let go of them. While
    // the current row or a selected one is among them or under one of them, Qt must see a removal
    // to follow it: then they move behind the rows that stay, and leave in one removal under each
    // antenna. Neither that nor the other states move a row of a tree sorted by id.
    void tagsThatGrowTooOldTogetherLeaveTogether_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<bool>("frequencyRowClicked");
        QTest::addColumn<bool>("currentMovedAway");
        QTest::addColumn<QStringList>("removedUnder");
        const QStringList underEach{"Antenna # 1", "Antenna # 2"};
        QTest::newRow("in one change of layout") << 3 << false << false << QStringList();
        QTest::newRow("the current row among them") << 4 << false << false << underEach;
        QTest::newRow("the current row under one of them") << 4 << true << false << underEach;
        QTest::newRow("a selected row among them") << 4 << false << true << underEach;
    }

    void tagsThatGrowTooOldTogetherLeaveTogether()
    {
        QFETCH(int, clicked);
        QFETCH(bool, frequencyRowClicked);
        QFETCH(bool, currentMovedAway);
        QFETCH(QStringList, removedUnder);
        constexpr int Tags = 40;
        constexpr int LastColumn = TreeItem::ColumnCount - 1;
        TreeBench bench;
        ReaderEntry* reader = bench.attach(2);
        const auto tagOf = [reader](int i) {
            return reader->anntenna(int(antennaOf(i).antennaId()) - 1)->tag(idOf(i));
        };
        reader->reader()->startPipe();
        for (int i = 0; i < Tags; ++i)
            read(reader, idOf(i), antennaOf(i), FREQUENCY_Information(865700));
        settled(bench);
        TagTreeProxy& proxy = proxyOf(bench);
        const auto frequencyRowOf = [&proxy](const QModelIndex& tag) {
            const QModelIndexList found =
                proxy.match(proxy.index(0, 0, tag), Qt::DisplayRole, "FREQUENCY", 1, Qt::MatchStartsWith);
            return found.value(0);
        };
        const QModelIndex clickedTag = bench.indexOf(tagOf(clicked));
        TreeItem* clickedUnder = tagOf(clicked)->parent();
        bench.click(frequencyRowClicked ? proxy.itemAt(frequencyRowOf(clickedTag)) : tagOf(clicked));
        if (currentMovedAway)
            bench.view.selectionModel()->setCurrentIndex(bench.indexOf(tagOf(1)), QItemSelectionModel::NoUpdate);
        // Only now, however long a slow machine took to show the tags: they age from the reads that
        // follow, and no further than inactive until all is ready for them to leave.
        setAgeingTimes(300, NeverMs, NeverMs);
        for (int i = 0; i < Tags; ++i)
            read(reader, idOf(i), antennaOf(i));
        const QPointer<TagEntry> first = tagOf(0);
        const auto textColour = [&first] {
            return first ? first->data(TreeItem::IdColumn, Qt::ForegroundRole).value<QBrush>().color() : QColor();
        };
        QTRY_COMPARE(textColour(), QColor(Qt::black));
        QTRY_COMPARE(textColour(), QColor(Qt::darkGray)); // inactive

        // Cells that leave, and a cell of the row that stays with the highest id, behind most of those
        // that leave under its antenna. That row is closed, and must stay so.
        const QModelIndex leavingTag = bench.indexOf(tagOf(0));
        const QModelIndex leavingFrequencies = frequencyRowOf(leavingTag);
        const QList<QPersistentModelIndex> leavingCells{leavingTag.siblingAtColumn(LastColumn),
                                                        leavingFrequencies.siblingAtColumn(LastColumn),
                                                        proxy.index(0, LastColumn, leavingFrequencies)};
        int last = 1;
        for (int i = 3; i < Tags; i += 2)
            last = idOf(i) > idOf(last) ? i : last;
        bench.view.collapse(bench.indexOf(tagOf(last)));
        const QPersistentModelIndex cellBehind = bench.indexOf(tagOf(last)).siblingAtColumn(LastColumn);

        // The odd ones are read again, the even ones grow too old together. The odd ones are read at
        // every look, so that they cannot grow too old too on a slow machine, where a tag may wait
        // up to a second to leave.
        QSignalSpy removals(&proxy, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy relayouts(&proxy, &QAbstractItemModel::layoutChanged);
        QSignalSpy moves(&proxy, &QAbstractItemModel::rowsAboutToBeMoved);
        QSignalSpy collapsed(&bench.view, &QTreeView::collapsed);
        const auto tagsLeftWhileTheOddOnesAreRead = [&] {
            for (int i = 1; i < Tags; i += 2)
                read(reader, idOf(i), antennaOf(i));
            return reader->tagCount();
        };
        setAgeingTimes(300, 600, 1000);
        QTRY_COMPARE(tagsLeftWhileTheOddOnesAreRead(), Tags / 2);

        QStringList parents;
        for (const QList<QVariant>& removal : qAsConst(removals))
            parents << removal.at(0).value<QModelIndex>().data().toString();
        parents.sort();
        QCOMPARE(parents, removedUnder);
        QCOMPARE(relayouts.size(), 1);
        QVERIFY(moves.isEmpty());
        // Else the view would keep them, stale, until the next removal, and look at them then.
        QCOMPARE(collapsed.size(), removedUnder.isEmpty() ? Tags : 0);
        for (const QPersistentModelIndex& cell : leavingCells)
            QVERIFY(!cell.isValid());
        QCOMPARE(proxy.itemAt(cellBehind), tagOf(last));
        QCOMPARE(cellBehind.column(), LastColumn);

        const QStringList shown = settled(bench);
        QCOMPARE(shown, sortedAgain(bench));
        QCOMPARE(shown.filter("FREQUENCY").size(), Tags / 2);
        TreeItem* selected = removedUnder.isEmpty() ? static_cast<TreeItem*>(tagOf(clicked)) : clickedUnder;
        QCOMPARE(bench.control.selectedItem(), selected);
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(selected));
        QCOMPARE(bench.view.selectionModel()->selectedRows(), QModelIndexList{bench.indexOf(selected)});
        for (int i = 1; i < Tags; i += 2) {
            const QModelIndex tag = bench.indexOf(tagOf(i));
            QVERIFY2(bench.view.isExpanded(tag) == (i != last), qPrintable(idOf(i)));
            QVERIFY(bench.view.isExpanded(frequencyRowOf(tag)));
        }
        QVERIFY(!bench.window.grab().isNull());
    }

    // A tag whose delete time passes after the tick that found others too old leaves with them:
    // else it would cost the view another layout a moment later. Here the ticks are the test's own,
    // and the catch-up that the first tick called for is held up until the second tag is too old.
    // The tick is the first of the scan, which also regroups the tags.
    void aTagThatGrowsTooOldAfterTheTickLeavesWithThoseThatTheTickFound()
    {
        constexpr int DeleteMs = 2000;
        constexpr int SecondReadMs = 1000;
        constexpr int MarginMs = 100;
        const quint32 refreshRate = Settings::d->refreshRate();
        const auto restore = qScopeGuard([refreshRate] { Settings::d->setRefreshRate(refreshRate); });
        Settings::d->setRefreshRate(600'000);
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        setAgeingTimes(200, 400, DeleteMs);
        reader->reader()->startPipe();
        QElapsedTimer sinceFirst;
        read(reader, "A");
        sinceFirst.start();
        QVERIFY(QTest::qWaitFor([&] { return sinceFirst.elapsed() >= SecondReadMs; }));
        QElapsedTimer sinceSecond;
        read(reader, "B");
        sinceSecond.start();
        settled(bench);
        QVERIFY(QTest::qWaitFor([&] { return sinceFirst.elapsed() >= DeleteMs + MarginMs; }));
        bench.root()->updateDynamicInfo();
        QVERIFY(sinceSecond.elapsed() < DeleteMs);
        QCOMPARE(bench.root()->leavingTags().size(), 1);

        QSignalSpy removals(&proxyOf(bench), &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy relayouts(&proxyOf(bench), &QAbstractItemModel::layoutChanged);
        QThread::msleep(ulong(qMax<qint64>(0, DeleteMs + MarginMs - sinceSecond.elapsed())));
        QTRY_COMPARE(reader->tagCount(), 0);
        QVERIFY(removals.isEmpty());
        QCOMPARE(relayouts.size(), 1);
        QCOMPARE(settled(bench), sortedAgain(bench));
    }

    // Switching the frequencies off takes a row with rows of its own from every tag, in one pass.
    void rowsUnderManyParentsGoTogether()
    {
        constexpr int Tags = 24;
        TreeBench bench;
        ReaderEntry* reader = bench.attach(2);
        for (int i = 0; i < Tags; ++i) {
            read(reader, idOf(i), antennaOf(i), FREQUENCY_Information(865700));
            read(reader, idOf(i), antennaOf(i), FREQUENCY_Information(866300), BATTERY_Information(80));
        }
        settled(bench);
        TagEntry* tag = reader->anntenna(1)->tag(idOf(2));
        TreeItem* frequencies = nullptr;
        for (int row = 0; row < tag->childCount(); ++row) {
            if (cell(tag->child(row)).startsWith("FREQUENCY"))
                frequencies = tag->child(row);
        }
        QVERIFY(frequencies && frequencies->childCount() == 2);
        bench.click(frequencies->child(1));
        read(reader, idOf(Tags), antennaOf(Tags), FREQUENCY_Information(865700));
        read(reader, idOf(3), antennaOf(3), RSSI_Information(50));

        QSignalSpy relayouts(proxyOf(bench).sourceModel(), &QAbstractItemModel::layoutChanged);
        emit reader->reader()->changedReadFrequencyEnable(false);
        QVERIFY(!relayouts.isEmpty());

        const QStringList shown = settled(bench);
        QCOMPARE(shown, sortedAgain(bench));
        QCOMPARE(shown.filter("FREQUENCY").size(), 0);
        QCOMPARE(shown.filter("BATTERY").size(), Tags);
        QCOMPARE(bench.control.selectedItem(), tag);
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(tag));
        QVERIFY(!bench.window.grab().isNull());
    }

    // A new tag does not wait for the information that comes for the tags shown, which waits longer
    // the more catching up costs, and a row of information that asked to be expanded meanwhile is
    // expanded once it is placed. Enough tags that placing them costs a while.
    void newTagsGoAheadOfInformationThatStillOpensWhenPlaced()
    {
        constexpr int Tags = 100;
        constexpr int TagsHeardOnAFrequency = 5;
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        const auto idOfTag = [](int i) { return QString::number(1000 + i); };
        for (int i = 0; i < Tags; ++i)
            read(reader, idOfTag(i), BATTERY_Information(80));
        settled(bench);
        QTest::qWait(100); // the cost of that is noted after the view's layout

        for (int i = 0; i < TagsHeardOnAFrequency; ++i)
            read(reader, idOfTag(i), FREQUENCY_Information(865700));
        read(reader, "new", BATTERY_Information(80));
        const QStringList shown = settled(bench);
        QCOMPARE(shown, sortedAgain(bench));
        QCOMPARE(shown.filter("865.7").size(), TagsHeardOnAFrequency);
        for (int i = 0; i < TagsHeardOnAFrequency; ++i) {
            const TagEntry* tag = reader->anntenna(0)->tag(idOfTag(i));
            QVERIFY(tag && tag->childCount() == 2);
            QVERIFY2(bench.view.isExpanded(bench.indexOf(tag->child(1))), qPrintable(idOfTag(i)));
        }
    }

    void aClosedRowThatLosesItsChildrenSaysSo_data()
    {
        QTest::addColumn<int>("tags");
        QTest::addColumn<bool>("inOneChange");
        QTest::addColumn<bool>("childLookedUp");
        QTest::newRow("one range each") << 2 << false << false;
        QTest::newRow("in a change of layout") << 20 << true << false;
        QTest::newRow("after a look-up of a child") << 20 << true << true;
    }

    // The view asks every row it lays out whether it has children. A row that nobody has opened is
    // answered from a mark once it was seen to have some, and the mark goes with its children: here
    // the frequency rows, which lose theirs when the scan continues, each in a range of its own or,
    // with many tags, all in one change of layout. A look-up of a child makes the row a list of its
    // own, which takes the mark's place.
    void aClosedRowThatLosesItsChildrenSaysSo()
    {
        QFETCH(int, tags);
        QFETCH(bool, inOneChange);
        QFETCH(bool, childLookedUp);
        TreeBench bench;
        ReaderEntry* reader = bench.attach(1);
        for (int i = 0; i < tags; ++i)
            read(reader, idOf(i), ANTENNA_Information(1), FREQUENCY_Information(865700));
        // Of the bench's own views, one looks into every row.
        auto* model = bench.control.findChild<TagTreeModel*>();
        TagTreeProxy proxy(model);
        TreeView view;
        view.setModel(&proxy);
        constexpr int DepthOfTags = 2;
        view.expandToDepth(DepthOfTags);
        view.doItemsLayout();
        AntennaEntry* antenna = reader->anntenna(0);
        const auto indexOf = [&](const TreeItem* item) {
            return proxy.mapFromSource(model->indexOf(const_cast<TreeItem*>(item)));
        };
        QVector<const TreeItem*> rows;
        for (int i = 0; i < tags; ++i) {
            rows << antenna->tag(idOf(i))->child(0);
            QCOMPARE(rows.last()->childCount(), 1);
            QVERIFY(indexOf(rows.last()).isValid());
            QVERIFY(!view.isExpanded(indexOf(rows.last())));
            QVERIFY(proxy.hasChildren(indexOf(rows.last())));
            if (childLookedUp)
                QVERIFY(indexOf(rows.last()->child(0)).isValid());
        }

        QSignalSpy relayouts(model, &QAbstractItemModel::layoutChanged);
        antenna->inventoryContinued();
        QCOMPARE(!relayouts.isEmpty(), inOneChange);
        for (const TreeItem* row : qAsConst(rows)) {
            QCOMPARE(row->childCount(), 0);
            QVERIFY(!proxy.hasChildren(indexOf(row)));
        }
    }

    // Too many new rows to insert one range at a time: they are merged in, and what the view keeps
    // of the rows already shown (expanded or not, current, selected) stays with them.
    void rowsMergedInLeaveTheViewsMarksWhereTheyWere()
    {
        constexpr int Tags = 30;
        TreeBench bench;
        ReaderEntry* reader = bench.attach(1);
        for (int i = 0; i < Tags; i += 2)
            read(reader, idOf(i), ANTENNA_Information(1), FREQUENCY_Information(865700));
        settled(bench);
        AntennaEntry* antenna = reader->anntenna(0);
        TagEntry* collapsed = antenna->tag(idOf(10));
        TagEntry* chosen = antenna->tag(idOf(20));
        bench.view.collapse(bench.indexOf(collapsed));
        bench.click(chosen);

        int relayouts = 0;
        QObject::connect(&proxyOf(bench), &QAbstractItemModel::layoutChanged, [&relayouts] { ++relayouts; });
        for (int i = 1; i < Tags; i += 2)
            read(reader, idOf(i), ANTENNA_Information(1), FREQUENCY_Information(865700));
        for (int i = 0; i < Tags; i += 2)
            read(reader, idOf(i), ANTENNA_Information(1), FREQUENCY_Information(866300 - 600 * (i % 4)));
        const QStringList shown = settled(bench);
        QVERIFY(relayouts > 0);
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(chosen));
        QVERIFY(bench.view.selectionModel()->isSelected(bench.indexOf(chosen)));
        QCOMPARE(bench.view.selectionModel()->selectedRows().size(), 1);
        for (int i = 0; i < Tags; ++i) {
            TagEntry* tag = antenna->tag(idOf(i));
            QCOMPARE(bench.view.isExpanded(bench.indexOf(tag)), tag != collapsed);
        }
        QVERIFY(!bench.window.grab().isNull());
        // Only now: a full sort puts every persistent index right.
        QCOMPARE(shown, sortedAgain(bench));
    }

    // A trigger changes the sorted cell of a tag, which moves at once past all the others. What the
    // view keeps of the rows (expanded or not, current) stays with them, the moving one included.
    void aRowThatMovesTakesTheViewsMarksAlong_data()
    {
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<int>("moving");
        QTest::addColumn<int>("collapsed");
        QTest::addColumn<int>("chosen");
        QTest::newRow("to the end") << Qt::AscendingOrder << 0 << 0 << 3;
        QTest::newRow("to the front") << Qt::DescendingOrder << 7 << 2 << 7;
    }

    void aRowThatMovesTakesTheViewsMarksAlong()
    {
        QFETCH(Qt::SortOrder, order);
        QFETCH(int, moving);
        QFETCH(int, collapsed);
        QFETCH(int, chosen);
        constexpr int Tags = 8;
        TreeBench bench;
        ReaderEntry* reader = bench.attach(1);
        for (int i = 0; i < Tags; ++i)
            read(reader, QString::number(i), FREQUENCY_Information(865700));
        settled(bench);
        bench.view.sortByColumn(TreeItem::StateColumn, order);
        AntennaEntry* antenna = reader->anntenna(0);
        bench.view.collapse(bench.indexOf(antenna->tag(QString::number(collapsed))));
        bench.click(antenna->tag(QString::number(chosen)));
        QStringList expected = bench.shownUnder(antenna);
        read(reader, QString::number(moving), TRIGGER_Information(1, "gate"));
        expected.removeOne(cell(antenna->tag(QString::number(moving))));
        if (order == Qt::AscendingOrder)
            expected.append(cell(antenna->tag(QString::number(moving))));
        else
            expected.prepend(cell(antenna->tag(QString::number(moving))));
        QCOMPARE(bench.shownUnder(antenna), expected);
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(antenna->tag(QString::number(chosen))));
        for (int i = 0; i < Tags; ++i)
            QCOMPARE(bench.view.isExpanded(bench.indexOf(antenna->tag(QString::number(i)))), i != collapsed);
        QVERIFY(!bench.window.grab().isNull());
        // Each tag still shows its own rows.
        const QStringList shown = shownBelow(proxyOf(bench), {});
        QCOMPARE(shown, sortedAgain(bench));
    }

    void theTreeEmptiesWhileRowsAreHeldBack_data()
    {
        QTest::addColumn<bool>("removeReader");
        QTest::newRow("clear") << false;
        QTest::newRow("remove the reader") << true;
    }

    void theTreeEmptiesWhileRowsAreHeldBack()
    {
        QFETCH(bool, removeReader);
        constexpr int Tags = 60; // more than a few under each antenna
        TreeBench bench;
        QPointer<ReaderEntry> reader = bench.attach(2);
        ReaderEntry* other = bench.attach();
        for (int i = 0; i < Tags; ++i)
            read(reader, QString::number(i), ANTENNA_Information(1 + i % 2), FREQUENCY_Information(865700));
        read(other, "other", FREQUENCY_Information(865700));
        settled(bench);
        bench.click(reader->anntenna(1)->tag("7"));

        // New tags and rows that want to be expanded, not shown yet.
        RSSI_Information rssi(50);
        rssi.addChannel("Q", 0, 32, 16, "dB");
        for (int i = Tags; i < Tags + 20; ++i)
            read(reader, QString::number(i), ANTENNA_Information(1 + i % 2), FREQUENCY_Information(866300));
        read(reader, "7", ANTENNA_Information(2), rssi);
        read(other, "new", FREQUENCY_Information(865700));
        if (removeReader)
            bench.root()->removeReader(reader->readerId());
        else
            bench.clearButton.click();
        read(other, "later", FREQUENCY_Information(865700));

        const QStringList shown = settled(bench);
        QCOMPARE(shown, sortedAgain(bench));
        QCOMPARE(bench.shownUnder(other->anntenna(0)).size(), removeReader ? 3 : 1);
        QVERIFY(bench.view.isExpanded(bench.indexOf(other->anntenna(0)->tag("later"))));
        if (removeReader) {
            QTRY_VERIFY(!reader);
            QCOMPARE(bench.shownUnder(bench.root()), QStringList(cell(other)));
        } else {
            QCOMPARE(bench.shownUnder(reader->anntenna(1)), QStringList());
            QCOMPARE(bench.control.selectedItem(), reader->anntenna(1));
        }
        QVERIFY(!bench.window.grab().isNull());
    }

    // Reads, scans, switched records, sorts, clicks, clears and readers that come and go, mixed; the
    // view must show the tree sorted whenever it has caught up.
    void aMixedRunKeepsTheViewSorted_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1U, 2U, 4U})
            QTest::addRow("seed %u", seed) << seed;
    }

    void aMixedRunKeepsTheViewSorted()
    {
        QFETCH(quint32, seed);
        constexpr int Steps = 120;
        constexpr int Ids = 40;
        constexpr int StepsBetweenLooks = 8;
        QRandomGenerator random(seed);
        TreeBench bench;
        ReaderEntry* reader = bench.attach(2);
        QPointer<ReaderEntry> other;
        const auto anyTag = [&]() -> TagEntry* {
            AntennaEntry* antenna = reader->anntenna(random.bounded(2));
            return antenna->childCount() > 0
                       ? qobject_cast<TagEntry*>(antenna->child(random.bounded(antenna->childCount())))
                       : nullptr;
        };
        const auto readSome = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const int id = random.bounded(Ids);
                FREQUENCY_Information frequency(865700 + 600 * random.bounded(4));
                if (random.bounded(3) == 0)
                    read(reader, idOf(id), antennaOf(id), frequency, TRIGGER_Information(1, "gate"));
                else if (random.bounded(2) == 0)
                    read(reader, idOf(id), antennaOf(id), frequency, BATTERY_Information(random.bounded(100)));
                else
                    read(reader, idOf(id), antennaOf(id));
            }
        };

        for (int step = 0; step < Steps; ++step) {
            switch (random.bounded(10)) {
            case 0:
                reader->reader()->startPipe();
                readSome(Ids / 2);
                reader->reader()->stopPipe();
                break;
            case 1:
                emit reader->reader()->changedReadFrequencyEnable(false);
                break;
            case 2:
                bench.view.sortByColumn(random.bounded(int(TreeItem::ColumnCount)),
                                        random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
                break;
            case 3:
                if (TagEntry* tag = anyTag(); tag && bench.indexOf(tag).isValid())
                    bench.click(tag);
                break;
            case 4:
                if (TagEntry* tag = anyTag(); tag && bench.indexOf(tag).isValid())
                    bench.view.collapse(bench.indexOf(tag));
                break;
            case 5:
                if (random.bounded(3) == 0)
                    bench.clearButton.click();
                else if (other)
                    bench.root()->removeReader(other->readerId());
                else
                    other = bench.attach();
                break;
            default:
                readSome(1 + random.bounded(6));
            }
            // Rows still held back are missing, but those shown stand where a full sort puts them.
            // Counts, rates and the shares of the frequencies change without a word, and the rows
            // that they sort move at the next catch-up.
            const int column = proxyOf(bench).sortColumn();
            if (step % StepsBetweenLooks == 0 && (column == TreeItem::IdColumn || column == TreeItem::StateColumn)) {
                const QStringList shown = shownBelow(proxyOf(bench), {});
                const QStringList sorted = sortedAgain(bench);
                QVERIFY2(isPartOf(shown, sorted), qPrintable(shown.join('\n') + "\n----\n" + sorted.join('\n')));
            } else if (random.bounded(2)) {
                QCoreApplication::processEvents();
            }
        }
        bench.view.sortByColumn(TreeItem::IdColumn, Qt::DescendingOrder);
        readSome(Ids / 4);
        const QStringList shown = settled(bench);
        QCOMPARE(shown, sortedAgain(bench));
        QVERIFY(!bench.window.grab().isNull());
    }
};

VESMIRA_TEST(TreeProxyTest)
#include "TreeProxyTest.moc"
