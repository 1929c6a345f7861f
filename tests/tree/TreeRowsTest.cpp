/*
 * Sends reads and reader signals into a tree of rows and compares the cells, fills, properties and
 * child rows that result with expected texts. Apart from the tests of RowDisposal and PlainRow, a
 * test sets up its own TreeBench, attaches readers and brings tags in with read() or an emitted
 * TagEvent. A call of updateDynamicInfo() is a tick, which works out shares and rates and finds
 * tags that are too old. Those tags leave later from the event loop, so such tests wait with the
 * QTRY macros.
 */
#include "AntennaEntry.h"
#include "GrantPermissions.h"
#include "InfoEntry.h"
#include "QkivCommands.h"
#include "RowDisposal.h"
#include "Settings.h"
#include "TestRunner.h"
#include "TreeBench.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

RSSI_Information rssi(uchar percent, const QMap<QString, int>& channels)
{
    RSSI_Information record(percent);
    for (auto channel = channels.begin(); channel != channels.end(); ++channel)
        record.addChannel(channel.key(), 0, 32, channel.value(), "dB");
    return record;
}

/// The rows below an item, depth first, each as its first two cells.
QStringList outline(const TreeItem* item, const QString& indent = {})
{
    QStringList lines;
    for (int row = 0; row < item->childCount(); ++row) {
        const TreeItem* child = item->child(row);
        const QString bar = cell(child, TreeItem::TagTypeColumn);
        // A bracket appears only for a filled second cell: a strength of 57 gives "RSSI [57]". The
        // rows below a child follow it directly, two spaces further in.
        lines << indent + cell(child) + (bar.isEmpty() ? "" : " [" + bar + "]") << outline(child, indent + "  ");
    }
    return lines;
}

QColor fillOf(const TreeItem* item)
{
    // Without a background the variant is invalid and gives a default QBrush, whose colour is
    // black, so #000000 also stands for a row with no fill. For a gradient the first stop counts.
    const auto brush = item->data(TreeItem::IdColumn, Qt::BackgroundRole).value<QBrush>();
    return brush.gradient() ? brush.gradient()->stops().first().second : brush.color();
}

/// A row that its parent appends, and that may ask its parent twice to let it go in a clear.
class PlainRow : public TreeItem
{
public:
    PlainRow(PlainRow* parent, QString name)
        : TreeItem(parent)
        , m_name(std::move(name))
    {
    }

    PlainRow* add(const QString& name)
    {
        auto* row = new PlainRow(this, name);
        appendChild(row);
        return row;
    }

    int itemType() const override { return TagRow; }
    QVariant data(int column, int role) const override
    {
        return column == IdColumn && role == Qt::DisplayRole ? m_name : QVariant();
    }
    void clearTags() override
    {
        // The children are cleared first, then the row asks its parent to delete it, while the
        // parent is still going through its rows. With a count of 0 parent() is not used, so the
        // top row needs none.
        TreeItem::clearTags();
        for (int asked = 0; asked < m_leavesAtClear; ++asked)
            static_cast<PlainRow*>(parent())->deleteChildren({this});
    }

    int m_leavesAtClear = 0;

private:
    const QString m_name;
};

} // namespace

class TreeRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void placesAReadUnderItsAntenna_data()
    {
        QTest::addColumn<int>("antennas");
        QTest::addColumn<int>("reported"); // -1 for a read without antenna
        QTest::addColumn<QStringList>("expected");
        const QString tag = "A [Gen2]";
        // A read that names no antenna goes under the only antenna or, if there are two, directly
        // under the reader. An antenna number that the reader does not have, 0 or one past the
        // last, gives no row at all.
        QTest::newRow("second of two") << 2 << 2 << QStringList{"Antenna # 1", "Antenna # 2", "  " + tag};
        QTest::newRow("none of one") << 1 << -1 << QStringList{"Antenna # 1", "  " + tag};
        QTest::newRow("none of two") << 2 << -1 << QStringList{"Antenna # 1", "Antenna # 2", tag};
        QTest::newRow("zero") << 1 << 0 << QStringList{"Antenna # 1"};
        QTest::newRow("beyond the last") << 1 << 2 << QStringList{"Antenna # 1"};
    }

    void placesAReadUnderItsAntenna()
    {
        QFETCH(int, antennas);
        QFETCH(int, reported);
        QFETCH(QStringList, expected);
        TreeBench bench;
        ReaderEntry* reader = bench.attach(antennas);

        if (reported < 0)
            read(reader, "A");
        else
            read(reader, "A", ANTENNA_Information(reported));

        QCOMPARE(outline(reader), expected);
        // The expected list has one line for each antenna and at most one for the tag, so the
        // difference is the number of tags placed: 3 - 2 = 1 for the second of two, 1 - 1 = 0 for
        // zero. The root still counts the tag as read in either case.
        const QString placed = QString::number(expected.size() - antennas);
        QCOMPARE(cell(reader, TreeItem::ReadCountColumn), placed);
        QCOMPARE(propertyOf(bench.root(), "Shown - Tags"), placed);
        QCOMPARE(propertyOf(bench.root(), "Read - Tags"), "1");
    }

    void countsFollowTheRowsThatExist()
    {
        TreeBench bench;
        ReaderEntry* first = bench.attach(2);
        ReaderEntry* second = bench.attach(1);
        const auto counts = [&] {
            QStringList values{propertyOf(first, "Different Tags")};
            for (const char* name : {"Shown - Tags", "Shown - Unique Tags", "Read - Tags", "Read - Unique Tags"})
                values << propertyOf(bench.root(), name);
            return values.join(' ');
        };
        read(first, "A", ANTENNA_Information(1));
        read(first, "A", ANTENNA_Information(2));
        read(first, "A");
        read(second, "A");
        read(second, "B");
        // Tag A stands in three places of the first reader but counts once there. With A and B of
        // the second reader that makes 3 tags with 2 different ids.
        QCOMPARE(counts(), "1 3 2 3 2");
        QCOMPARE(bench.root()->tagListOfReader(first->readerId()), QStringList("A"));
        QCOMPARE(bench.root()->tagList().size(), 2);

        // A still stands under the second antenna and directly under the reader, so the counts
        // must not drop with one of its rows.
        first->anntenna(0)->removeTag("A");
        QCOMPARE(counts(), "1 3 2 3 2");
        // Clearing one reader lowers the shown tags from 3 to 2 and leaves the read counts alone.
        // The clear button sets both kinds back to 0.
        first->clearTags();
        QCOMPARE(counts(), "0 2 2 3 2");
        bench.clearButton.click();
        QCOMPARE(counts(), "0 0 0 0 0");

        // A tag read again has been counted; the same id as another type of tag has not.
        read(second, "B");
        read(second, "B");
        QCOMPARE(counts(), "0 1 1 1 1");
        // B has its row already, so the shown counts stay at 1, while the read counts tell the
        // types apart and go to 2.
        TagEvent otherType(second->readerSerial(), second->readerName(), {}, "Gen1", QkivGlobal::TAG_GEN2, "B", {});
        emit second->reader()->tagEvent(otherType);
        QCOMPARE(counts(), "0 1 1 2 2");
    }

    // The table hears of the counts as they were before a tick or a clear takes tags away; the
    // tags that went are counted at the next tick.
    void theRootAnnouncesItsCountsBeforeATickOrAClearReachesTheTags()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        RootItem* root = bench.root();
        emit row->reader()->inventoryStarted();
        QStringList heard;
        // The properties are read inside the signal, so the list keeps what a listener sees at
        // that moment.
        QObject::connect(root, &TreeItem::informationChanged, root, [&] {
            heard << "counts " + propertyOf(root, "Shown - Tags") + " " + propertyOf(root, "Read - Tags");
        });
        QObject::connect(root, &TreeItem::aboutToBeRemoved, root, [&](TreeItem* t) {
            if (t->itemType() == TreeItem::TagRow)
                heard << "removed " + cell(t);
        });

        read(row, "A");
        // With times of 0 a tag is too old at the first tick after its read.
        setAgeingTimes(0, 0, 0);
        root->updateDynamicInfo();
        // Tags that are too old leave together, soon after the tick.
        QTRY_VERIFY(heard.contains("removed A"));
        QCOMPARE(heard.mid(0, 2), QStringList({"counts 1 1", "removed A"}));

        // The ageing times are still 0, so ageing is switched off to keep B until the click. The
        // tick brings the counts up to date, and emptying the list leaves just what the click
        // causes.
        Settings::d->setTtlOn(false);
        read(row, "B");
        root->updateDynamicInfo();
        heard.clear();
        bench.clearButton.click();
        // During the clear the read count is already 0 while the shown count is still 1. The
        // property then falls to 0 with the rows, but listeners hear of it at the next tick.
        QCOMPARE(heard, QStringList({"counts 1 0", "removed B"}));
        QCOMPARE(propertyOf(root, "Shown - Tags"), "0");
        root->updateDynamicInfo();
        QCOMPARE(heard.last(), "counts 0 0");
    }

    void theReaderAnnouncesItsCountsBeforeATickReachesItsTags()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        emit row->reader()->inventoryStarted();
        QStringList heard;
        QObject::connect(row, &TreeItem::informationChanged, row, [&] { heard << "counts"; });
        QObject::connect(bench.root(), &TreeItem::aboutToBeRemoved, row, [&](TreeItem* t) {
            if (t->itemType() == TreeItem::TagRow)
                heard << "removed " + cell(t);
        });

        read(row, "A");
        setAgeingTimes(0, 0, 0);
        // This tick goes to the reader and not to the root, yet the root still signals that the
        // tag is about to be removed.
        static_cast<TreeItem*>(row)->updateDynamicInfo();
        QTRY_VERIFY(heard.contains("removed A"));
        QCOMPARE(heard.mid(0, 2), QStringList({"counts", "removed A"}));
    }

    void clearingLeavesTheReadersCountsAndRates()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        emit row->reader()->inventoryStarted();
        read(row, "A");
        read(row, "B");
        // The tick works out the rates. Checking that the maximum is not 0 makes sure that the
        // comparison after the click would notice a reset.
        bench.root()->updateDynamicInfo();
        const auto figures = [&] {
            return QStringList{cell(row, TreeItem::ReadCountColumn), cell(row, TreeItem::ReadRateColumn),
                               propertyOf(row, "Read Count"), propertyOf(row, "Read Rate"),
                               propertyOf(row, "Max. Read Rate")};
        };
        const QStringList before = figures();
        QCOMPARE(before.first(), "2");
        QVERIFY(propertyOf(row, "Max. Read Rate") != "0");

        bench.clearButton.click();
        QCOMPARE(figures(), before);
        QCOMPARE(propertyOf(row, "Different Tags"), "0");
        // Only the root's read counts start again.
        QCOMPARE(propertyOf(bench.root(), "Read - Tags"), "0");
        QCOMPARE(propertyOf(bench.root(), "Read - Unique Tags"), "0");
        // The scan goes on, and so does the counting.
        read(row, "A");
        bench.root()->updateDynamicInfo();
        QCOMPARE(cell(row, TreeItem::ReadCountColumn), "3");
        QCOMPARE(propertyOf(bench.root(), "Read - Tags"), "1");
        QVERIFY(row->isInventoryRunning());
    }

    void whatAClearLeavesBehindIsFreedSoon()
    {
        // Many entries, freed one at a time: looking for the first of them anew each time would
        // take minutes here, all of them spent in the window's thread.
        constexpr int Entries = 200'000;
        RowDisposal disposal;
        QHash<QString, int> counts;
        QSet<QString> ids;
        for (int i = 0; i < Entries; ++i) {
            counts.insert(QString::number(i), i);
            ids.insert(QString::number(i));
        }
        // The rows have no parent, so it is left to the disposal to delete them. The QPointer
        // turns null when the last one is gone.
        const QVector<TreeItem*> rows{new InfoEntry(nullptr, "A", 1), new InfoEntry(nullptr, "B", 2)};
        const QPointer<TreeItem> last = rows.last();
        disposal.take(rows);
        // Both containers are moved in, with 200,000 entries apiece. The disposal must still be
        // busy right after that, as the freeing is left to later turns of the event loop, and must
        // finish within the five seconds that QTRY_VERIFY waits by default.
        disposal.empty(std::move(counts));
        disposal.empty(std::move(ids));
        QVERIFY(!disposal.isIdle());
        QTRY_VERIFY(disposal.isIdle());
        QVERIFY(last.isNull());
    }

    void showsEachRecordAsARowAndUpdatesItInPlace()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        read(reader, "A", rssi(10, {{"Q", 3}}), MEMORY_Information("", 2, 0, "\x01"), FREQUENCY_Information(866300),
             HANDLE_Information("\xAB"), STATE_Information(0x3A, "Moving"), BATTERY_Information(80),
             PC_Information("\x30"), MESSAGEID_Information(200), RN16_Information("\xCD"),
             NXP_BRANDID_Information("\xEF"), GENERIC_Information(3, "Voltage", "3 V"));
        // New values go into the rows that exist: Q changes to 18 in its old place. The channel
        // Late was not in the first record and gets no row.
        read(reader, "A", rssi(57, {{"Q", 18}, {"Late", 1}}), MEMORY_Information("", 2, 0, "\xE2"),
             FREQUENCY_Information(865700));
        // Memory rows are told apart by their two numbers, so 2.0 keeps its e2 and 3.4 becomes a
        // new row at the end.
        read(reader, "A", MEMORY_Information("", 3, 4, "\x02"), FREQUENCY_Information(865700));

        const TagEntry* tag = reader->anntenna(0)->tag("A");
        // Shares are cut, not rounded: one of three reads gives 33 and two of three give 66.
        QCOMPARE(outline(tag),
                 QStringList({"RSSI [57]", "  Q [18]", "MEMORY @ 2.0  =>  e2", "FREQUENCY  =>  ", "  866.3 MHz [33]",
                              "  865.7 MHz [66]", "HANDLE  =>  ab", "STATE  =>  Moving (003a)", "BATTERY [80]",
                              "PC  =>  30", "MESSAGE-ID  =>  200", "RN16  =>  cd", "BrandID  =>  EF",
                              "Voltage  =>  3 V", "MEMORY @ 3.4  =>  02"}));
        // Q came with two of the three reads; the 3 is the number of reads of the tag.
        QCOMPARE(propertyOf(tag->child(0)->child(0), "Read Count"), "3");

        // Switching a kind of record off takes its rows away at once, which moves memory and
        // handle to the front.
        emit reader->reader()->changedRssiEnable(false, 0, {}, 0, 0);
        emit reader->reader()->changedReadFrequencyEnable(false);
        QCOMPARE(outline(tag).mid(0, 2), QStringList({"MEMORY @ 2.0  =>  e2", "HANDLE  =>  ab"}));

        // A row made again after its removal is the one that later reads update.
        read(reader, "A", rssi(20, {{"Q", 5}}));
        read(reader, "A", rssi(30, {{"Q", 7}}));
        QCOMPARE(outline(tag).mid(outline(tag).size() - 2), QStringList({"RSSI [30]", "  Q [7]"}));
    }

    void aContinuedScanKeepsItsCountsAndANewOneDropsUnreadTags()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        Reader* reader = row->reader();
        const TreeItem* antenna = row->anntenna(0);
        reader->startPipe();
        read(row, "A", FREQUENCY_Information(865700));
        read(row, "B");

        reader->pausePipe();
        reader->continuePipe();
        // One frequency so far gives a row for the frequency but none below it. The read after the
        // continue brings both at half each, which shows that the read from before the pause was
        // kept.
        QCOMPARE(outline(antenna->child(0)), QStringList("FREQUENCY  =>  "));
        read(row, "A", FREQUENCY_Information(866300));
        QCOMPARE(outline(antenna->child(0)), QStringList({"FREQUENCY  =>  ", "  865.7 MHz [50]", "  866.3 MHz [50]"}));
        reader->stopPipe();
        QCOMPARE(cell(row, TreeItem::ReadCountColumn), "3");

        // A new start sets the reader's count back, so the read of B makes it 1. A was not read in
        // this scan and is gone after the stop.
        reader->startPipe();
        read(row, "B");
        reader->stopPipe();
        QCOMPARE(outline(antenna), QStringList("B [Gen2]"));
        QCOMPARE(cell(row, TreeItem::ReadCountColumn), "1");
    }

    // During a scan the shares are worked out at each tick; after it, at each read.
    void frequencySharesFollowTheReadsThroughContinuesAndReportingSwitchedOff()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        Reader* reader = row->reader();
        const TreeItem* antenna = row->anntenna(0);
        reader->startPipe();
        // Even i give 865700, 3 and 7 give 866900, and 1 and 5 give 866300. That is 4, 2 and 2 of
        // 8 reads, or 50, 25 and 25 in the order of the rows.
        for (int i = 0; i < 8; ++i)
            read(row, "A", FREQUENCY_Information(i % 4 == 3 ? 866900 : 865700 + 600 * (i % 2)));
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(antenna->child(0)),
                 QStringList({"FREQUENCY  =>  ", "  865.7 MHz [50]", "  866.3 MHz [25]", "  866.9 MHz [25]"}));

        reader->pausePipe();
        reader->continuePipe();
        // A read without a frequency joins the total once a frequency follows: 4, 2 and 3 of 10
        // reads give 40, 20 and 30, together 90.
        read(row, "A");
        read(row, "A", FREQUENCY_Information(866900));
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(antenna->child(0)),
                 QStringList({"FREQUENCY  =>  ", "  865.7 MHz [40]", "  866.3 MHz [20]", "  866.9 MHz [30]"}));

        // The rows go but the counts behind them stay. One more read of 866300 makes 4, 3 and 3 of
        // 11, cut to 36, 27 and 27.
        emit reader->changedReadFrequencyEnable(false);
        QVERIFY(outline(antenna->child(0)).isEmpty());
        read(row, "A", FREQUENCY_Information(866300));
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(antenna->child(0)),
                 QStringList({"FREQUENCY  =>  ", "  865.7 MHz [36]", "  866.3 MHz [27]", "  866.9 MHz [27]"}));
        reader->stopPipe();
        // A late read, which no tick follows.
        read(row, "A", FREQUENCY_Information(866300));
        QCOMPARE(outline(antenna->child(0)),
                 QStringList({"FREQUENCY  =>  ", "  865.7 MHz [33]", "  866.3 MHz [33]", "  866.9 MHz [25]"}));
    }

    // During a scan the rows show the strength of the latest read from the tick on; after it, at once.
    void theStrengthRowsShowTheLatestRead()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        Reader* reader = row->reader();
        reader->startPipe();
        read(row, "A", rssi(10, {{"I", 1}, {"Q", 2}}));
        const TreeItem* tag = row->anntenna(0)->child(0);
        read(row, "A", rssi(20, {{"I", 3}, {"Q", 4}}));
        read(row, "A", rssi(30, {{"I", 5}, {"Q", 6}}));
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(tag), QStringList({"RSSI [30]", "  I [5]", "  Q [6]"}));

        // Other channels go into the rows at once, after the strength that still waits.
        read(row, "A", rssi(40, {{"I", 7}, {"Q", 8}}));
        read(row, "A", rssi(50, {{"Q", 9}}));
        QCOMPARE(outline(tag), QStringList({"RSSI [50]", "  I [7]", "  Q [9]"}));
        read(row, "A", rssi(60, {{"I", 10}, {"Q", 11}}));
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(tag), QStringList({"RSSI [60]", "  I [10]", "  Q [11]"}));

        read(row, "A", rssi(70, {{"I", 12}, {"Q", 13}}));
        // No tick follows, so the stop itself must put the waiting strength into the rows.
        reader->stopPipe();
        QCOMPARE(outline(tag), QStringList({"RSSI [70]", "  I [12]", "  Q [13]"}));
        read(row, "A", rssi(80, {{"I", 14}, {"Q", 15}}));
        QCOMPARE(outline(tag), QStringList({"RSSI [80]", "  I [14]", "  Q [15]"}));

        // Switched off and on during a scan with a strength waiting, the rows are made again and
        // the reads after that go into them.
        reader->startPipe();
        read(row, "A", rssi(90, {{"I", 16}, {"Q", 17}}));
        read(row, "A", rssi(95, {{"I", 18}, {"Q", 19}}));
        // The next tick must not bring the waiting strength of 95 back, as its rows are gone.
        emit reader->changedRssiEnable(false, 0, {}, 0, 0);
        bench.root()->updateDynamicInfo();
        QVERIFY(outline(row->anntenna(0)->child(0)).filter("RSSI").isEmpty());
        read(row, "A", rssi(15, {{"I", 1}, {"Q", 1}}));
        read(row, "A", rssi(25, {{"I", 2}, {"Q", 2}}));
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(row->anntenna(0)->child(0)), QStringList({"RSSI [25]", "  I [2]", "  Q [2]"}));
    }

    // A read without a frequency leaves the shares as they were, whether or not a tick came between.
    void frequencySharesAreOfTheReadsUpToTheLastFrequency()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        row->reader()->startPipe();
        read(row, "A", FREQUENCY_Information(865700));
        read(row, "A", FREQUENCY_Information(866300));
        // The total is taken at the last read that had a frequency, so the shares are 1 of 2 and
        // not 1 of 3.
        read(row, "A");
        bench.root()->updateDynamicInfo();
        const QStringList halves{"FREQUENCY  =>  ", "  865.7 MHz [50]", "  866.3 MHz [50]"};
        QCOMPARE(outline(row->anntenna(0)->child(0)), halves);

        read(row, "A");
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(row->anntenna(0)->child(0)), halves);
        // This read takes the two without a frequency into the total: 1 of 5 and 2 of 5 give 20
        // and 40.
        read(row, "A", FREQUENCY_Information(866300));
        bench.root()->updateDynamicInfo();
        QCOMPARE(outline(row->anntenna(0)->child(0)),
                 QStringList({"FREQUENCY  =>  ", "  865.7 MHz [20]", "  866.3 MHz [40]"}));
    }

    void anEventOfSeveralReadsCountsThemAll()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        row->reader()->startPipe();
        TagEvent event(row->readerSerial(), row->readerName(), {}, "Gen2", QkivGlobal::TAG_GEN2, "A", {});
        // An event counts as one read from the start, so adding 2 makes it 3. The read after it
        // brings the tag and the reader to 4.
        event.increasReadCount(2);
        event.add(FREQUENCY_Information(865700));
        emit row->reader()->tagEvent(event);
        read(row, "A", FREQUENCY_Information(866300));
        bench.root()->updateDynamicInfo();

        const TagEntry* tag = row->anntenna(0)->tag("A");
        QCOMPARE(cell(tag, TreeItem::ReadCountColumn), "4");
        QCOMPARE(cell(row, TreeItem::ReadCountColumn), "4");
        QCOMPARE(propertyOf(row, "Read Count"), "4");
        // Each record counts once, whatever the number of reads that brought it.
        QCOMPARE(outline(tag), QStringList({"FREQUENCY  =>  ", "  865.7 MHz [25]", "  866.3 MHz [25]"}));
    }

    // The states by the time since the last read, with their colours and texts; the tag leaves
    // after its delete time, within a second.
    void aTagThatIsNoLongerReadAgesAndLeavesSoonAfterItsDeleteTime()
    {
        // Each state lasts for a few ticks, so that a busy machine cannot skip one unseen.
        constexpr int InactiveMs = 300;
        constexpr int OutOfRangeMs = 900;
        constexpr int DeleteMs = 1500;
        // Beyond the second: one tick, and a busy machine, such as one that runs the tests under
        // the address sanitizer.
        constexpr int SlackMs = 1500;
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        setAgeingTimes(InactiveMs, OutOfRangeMs, DeleteMs);
        row->reader()->startPipe();
        QElapsedTimer sinceRead;
        read(row, "A");
        sinceRead.start();
        const QPointer<TagEntry> tag = row->anntenna(0)->tag("A");
        // The pointer turns null with the tag, so this can be asked at any time. Grey text marks
        // an inactive tag and a grey fill one out of range; black also stands for a brush that is
        // not set.
        const auto looks = [&] {
            if (!tag)
                return QString("gone");
            return propertyOf(tag, "State") + " " +
                   tag->data(TreeItem::IdColumn, Qt::ForegroundRole).value<QBrush>().color().name() + " " +
                   fillOf(tag).name();
        };
        // The last tick made by hand. From here on the event loop that the QTRY macros run has to
        // carry the tag from state to state.
        bench.root()->updateDynamicInfo();
        QCOMPARE(looks(), "Active #000000 #000000");

        QTRY_COMPARE(looks(), "Inactive #808080 #000000");
        QVERIFY(sinceRead.elapsed() >= InactiveMs);
        QTRY_COMPARE(looks(), "Out Of Range #000000 #c0c0c0");
        QVERIFY(sinceRead.elapsed() >= OutOfRangeMs);
        QTRY_VERIFY_WITH_TIMEOUT(!tag, DeleteMs + 1000 + SlackMs);
        QVERIFY(sinceRead.elapsed() >= DeleteMs);
        QVERIFY(sinceRead.elapsed() <= DeleteMs + 1000 + SlackMs);
        QCOMPARE(propertyOf(row, "Different Tags"), "0");
    }

    // A read that comes while the tag waits to leave keeps it, and it ages again from that read.
    void aReadOfATagThatWaitsToLeaveKeepsIt()
    {
        // Longer than a tag may wait, so that the tag is seen to stay.
        constexpr int DeleteMs = 1200;
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        setAgeingTimes(300, 600, DeleteMs);
        row->reader()->startPipe();
        read(row, "A");
        const QPointer<TagEntry> tag = row->anntenna(0)->tag("A");
        int leaving = 0;
        QElapsedTimer sinceRead;
        qint64 keptFor = -1; // since the read that kept it, until it was about to leave again
        QString countThen;
        // Runs while the root announces that tags are about to leave. The first time it reads the
        // tag at that very moment, which has to hold it. The second time it notes how long that
        // read kept the tag and how often the tag was read, while the tag still exists.
        QObject::connect(bench.root(), &RootItem::tagsLeaving, row, [&] {
            if (++leaving == 1) {
                read(row, "A");
                sinceRead.start();
            } else if (leaving == 2 && tag) {
                keptFor = sinceRead.elapsed();
                countThen = cell(tag, TreeItem::ReadCountColumn);
            }
        });

        QTRY_VERIFY_WITH_TIMEOUT(leaving >= 2, 2 * DeleteMs + 2000);
        // Had the tag gone on ageing from its first read, it would be due again at once; the full
        // 1200 ms show that its age started anew.
        QVERIFY(keptFor >= DeleteMs);
        QCOMPARE(countThen, "2");
        QTRY_VERIFY(!tag);
    }

    void ratesLeaveOutPausesAndAgeingWaitsForThem()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach();
        QElapsedTimer running;
        running.start();
        emit row->reader()->inventoryStarted();
        read(row, "A");
        emit row->reader()->inventoryPaused();
        // Whole milliseconds are cut off, so 1 is added to get an upper bound for the time that
        // the scan ran.
        qint64 longestRun = running.elapsed() + 1;

        setAgeingTimes(0, 0, 0);
        // The pause is made far longer than the run: after a run of 4 ms the wait goes past 240
        // ms, so a rate that included the pause would fall well below the limit checked later.
        QTRY_VERIFY_WITH_TIMEOUT(running.elapsed() > 10 * longestRun + 200, int(10 * longestRun + 5000));
        // The delete time is 0 and a tick comes, but the scan is paused, so the tag must stay.
        bench.root()->updateDynamicInfo();
        const TagEntry* tag = row->anntenna(0)->tag("A");
        QVERIFY(tag);

        // When the scan goes on, the next tick would find the tag too old, so ageing is switched
        // off first.
        Settings::d->setTtlOn(false);
        running.start();
        emit row->reader()->inventoryContinued();
        bench.root()->updateDynamicInfo();
        longestRun += running.elapsed() + 1;
        // One read in at most longestRun milliseconds is at least 1000 / longestRun a second, and
        // 999 leaves room for rounding. For 4 ms the limit is 249.75.
        QVERIFY(cell(row, TreeItem::ReadRateColumn).toDouble() >= 999.0 / longestRun);
        QVERIFY(tag->readRate() >= 999.0 / longestRun);
        QCOMPARE(propertyOf(tag, "Max. Read Rate"), "0");
    }

    void aTriggerLightsTheRowForAMoment()
    {
        TreeBench bench;
        ReaderEntry* reader = bench.attach();
        read(reader, "A", TRIGGER_Information(1, "Button"));
        const TagEntry* tag = reader->anntenna(0)->tag("A");

        QCOMPARE(cell(tag, TreeItem::StateColumn), "Button");
        QVERIFY(tag->data(TreeItem::IdColumn, Qt::BackgroundRole).isValid());
        // Nothing more is sent; the text and the fill have to go by themselves while the event
        // loop runs.
        QTRY_COMPARE(cell(tag, TreeItem::StateColumn), QString());
        QVERIFY(!tag->data(TreeItem::IdColumn, Qt::BackgroundRole).isValid());
    }

    void antennasShowTheReadersNotifications()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach(2);
        const TreeItem* antenna = row->anntenna(1);
        const auto notify = [row](uchar id, const QVariant& value) {
            emit row->reader()->readerInterface()->notification(id, value);
        };

        notify(Kiv::Notification::AntennaChanged, 2);
        // The reader has two antennas, so the number 3 is ignored and the second one stays green.
        notify(Kiv::Notification::AntennaChanged, 3);
        // The first byte names the antenna and the next four hold a signed number, high byte
        // first, in hundredths of a dBm: fffffc31 is -975, shown as -9.75. Of the two messages
        // that follow, one is too short and one is for antenna 3, and neither may change anything.
        notify(Kiv::Notification::ReflectedPower, QByteArray::fromHex("02 fffffc31"));
        notify(Kiv::Notification::ReflectedPower, QByteArray::fromHex("02 00"));
        notify(Kiv::Notification::ReflectedPower, QByteArray::fromHex("03 00000001"));
        QCOMPARE(cell(antenna, TreeItem::StateColumn), "-9.75 dBm");
        QCOMPARE(fillOf(antenna), QColor(Qt::green));
        QVERIFY(fillOf(row->anntenna(0)) != Qt::green);

        // Here another byte stands between the antenna and the value. 0000015e is 350, shown as
        // +3.50, and the fill turns red.
        notify(Kiv::Notification::ReflectedPowerError, QByteArray::fromHex("02 01 0000015e"));
        QCOMPARE(cell(antenna, TreeItem::StateColumn), "+3.50 dBm");
        QCOMPARE(fillOf(antenna), QColor(Qt::red));
        // With 0 no antenna is in use. The one with the error keeps a red, now another shade, and
        // the first does not turn green.
        notify(Kiv::Notification::AntennaChanged, 0);
        QCOMPARE(fillOf(antenna), QColor(Qt::darkRed).lighter(150));
        QVERIFY(fillOf(row->anntenna(0)) != Qt::green);

        // A new scan takes the error back, so both antennas have the same fill at the end.
        row->reader()->startPipe();
        QCOMPARE(cell(antenna, TreeItem::ActionColumn), QString());
        row->reader()->stopPipe();
        QCOMPARE(fillOf(antenna), fillOf(row->anntenna(0)));
    }

    void aReaderInItsBootloaderHasNoAntennasAndNoSettings()
    {
        TreeBench bench;
        const ReaderEntry* row = bench.attach(Sim::passiveReader().inBootloader());

        QCOMPARE(row->childCount(), 0);
        QCOMPARE(bench.table.model()->rowCount(), 18);
        QCOMPARE(fillOf(row), QColor(Qt::darkRed));
        QCOMPARE(bench.settingsButton.text(), "Reader Settings");
        QVERIFY(!bench.settingsButton.isEnabled());
    }

    void aNewNumberOfAntennasRebuildsTheRowsOnce()
    {
        TreeBench bench;
        ReaderEntry* row = bench.attach(1);
        read(row, "A");

        // The device changes first, and the signal makes the row look at it again. Rows added to
        // the old ones or built twice would show as a second Antenna # 1. Tag A goes with the
        // antenna it stood under.
        bench.device().call([](Sim::SimulatedDevice& device) { device.identity().antennas = 2; });
        emit row->reader()->signatureChanged();

        QCOMPARE(outline(row), QStringList({"Antenna # 1", "Antenna # 2"}));
        QCOMPARE(propertyOf(bench.root(), "Shown - Tags"), "0");
    }

    void buildDetailsNeedThePermission()
    {
        constexpr int SoftwareRevisionRow = 9;
        TreeBench bench;
        const ReaderEntry* row = bench.attach();
        const auto toolTip = [row] { return row->information(SoftwareRevisionRow, 1, Qt::ToolTipRole).toString(); };

        // The same row is asked before and after the grant, so the permission has to be looked up
        // at the call and not when the row is made.
        QCOMPARE(toolTip(), QString());
        grantPermissions({Permissions::READER_ADVANCED_SETTINGS});
        QVERIFY(toolTip().contains(QRegularExpression("^Date: .*\nTime: .*\nRev:  .*$")));
    }

    void aRowThatAsksTwiceToGoLeavesOnceAndAlone()
    {
        PlainRow top(nullptr, "top");
        for (const char* name : {"A", "B", "C"})
            top.add(name);
        const QPointer<PlainRow> leaving = static_cast<PlainRow*>(top.child(1));
        leaving->m_leavesAtClear = 2;
        QSignalSpy removals(&top, &TreeItem::beginRemoveRows);

        top.clearTags(); // the rows go once the pass over them is over

        // No event loop has run since the clear, so the row must be deleted before clearTags()
        // returns.
        QVERIFY(!leaving);
        QCOMPARE(outline(&top), QStringList({"A", "C"}));
        QCOMPARE(removals.size(), 1);
        // Past the first argument come the first and last row removed: B alone, at row 1.
        QCOMPARE(removals[0].mid(1), QVariantList({1, 1}));
    }
};

VESMIRA_TEST(TreeRowsTest)
#include "TreeRowsTest.moc"
