#include "AntennaEntry.h"
#include "TagTreeProxy.h"
#include "TestRunner.h"
#include "TreeBench.h"

#include <QPointer>
#include <QSignalSpy>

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
    // The catch-up waits longer after costly ones, and the machine may be busy.
    constexpr int PatienceMs = 20'000;
    const auto allShown = [&] { return shownBelow(proxy, {}).size() == shownBelow(*proxy.sourceModel(), {}).size(); };
    if (!QTest::qWaitFor(allShown, PatienceMs))
        return {"the view never showed all rows"};
    return shownBelow(proxy, {});
}

QStringList sortedAgain(TreeBench& bench)
{
    proxyOf(bench).invalidate();
    return shownBelow(proxyOf(bench), {});
}

QString idOf(int i)
{
    return QString("%1").arg(i * 37 % 101, 3, 10, QChar('0'));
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
};

VESMIRA_TEST(TreeProxyTest)
#include "TreeProxyTest.moc"
