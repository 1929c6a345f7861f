/*
 * Feeds the main window's tag tree with reads from simulated readers and compares what they sent
 * with what the tree counted. The constructor builds a JSON scenario for the simulator, attaches
 * each reader over TCP and keeps its row, so that m_labels and m_rows share one order. start()
 * records the simulator's totals as a baseline, which readsSent() and stop() subtract, so it has
 * to come before them. The tallies go through the kept rows instead of searching the window.
 */
#include "Warehouse.h"

#include "Gauges.h"
#include "Orvane.h"
#include "QkivReaderManager.h"
#include "Reader.h"
#include "ReaderEntry.h"
#include "RootItem.h"
#include "TagTreeControl.h"
#include "TagTreeModel.h"
#include "TagTreeProxy.h"

#include <QAbstractButton>

#include <numeric>

namespace {

// In milliseconds, the time stop() allows for reads that are still on their way to the tree.
constexpr int DrainTimeoutMs = 30'000;

const QString reader = R"({
    "label": "dock%1", "antennas": 2, "parameters": {"0x0002": "01", "0x0005": "01"}, "serial": "%2",
    "frequencies": [865700, 866300, 866900, 867500], "randomHopping": true,
    "tags": [{"id": "30-74-25-7B-F7-19-4E-40-%3-10-00-00", "count": %4, "antennas": [1]},
             {"id": "30-74-25-7B-F7-19-4E-40-%3-20-00-00", "count": %4, "antennas": [2]}]})";

// With 1000 tags on 2 readers, each antenna entry gets 1000 / 2 / 2 = 250 tags. The reader's
// number is the ninth byte of the ids, 00 and 01 here, which keeps the tags of different readers
// apart.
QString scenario(int tagCount, int readerCount)
{
    QStringList readers;
    for (int i = 0; i < readerCount; ++i)
        readers << reader.arg(i).arg(0x1001 + i).arg(i, 2, 16, QChar('0')).arg(tagCount / readerCount / 2);
    return QString(R"({"readers": [%1]})").arg(readers.join(','));
}

RootItem* rootOf(const Orvane& window)
{
    return window.findChild<TagTreeControl*>()->rootItem();
}

} // namespace

Warehouse::Warehouse(Orvane& window, int tagCount, int readerCount)
    : m_window(window)
    , m_model(window.findChild<TagTreeModel*>())
    , m_proxy(window.findChild<TagTreeProxy*>())
    , m_startButton(window.findChild<QAbstractButton*>("startButton"))
    , m_simulator(scenario(tagCount, readerCount))
{
    for (int i = 0; i < readerCount; ++i) {
        m_labels << QString("dock%1").arg(i);
        if (window.findChild<QkivReaderManager*>()->addTcpReader(m_simulator.address(m_labels.last())) !=
            QkivReaderManager::ADD_OK)
            qFatal("The simulated reader did not attach");
        // The i-th child is this reader only if the tree had no rows before.
        m_rows << qobject_cast<ReaderEntry*>(rootOf(window)->child(i));
    }
    window.findChild<QAbstractButton*>("infiniteBox")->setChecked(true);
}

Warehouse::~Warehouse()
{
    for (ReaderEntry* row : qAsConst(m_rows)) {
        // The id is read from the row, so the row is deleted after this call. m_simulator still
        // exists while this body runs.
        rootOf(m_window)->removeReader(row->readerId());
        delete row;
    }
}

void Warehouse::start(int readsPerSecond)
{
    m_sentBeforeScan = 0;
    for (const QString& label : qAsConst(m_labels)) {
        m_simulator.command(label, QString("set readsPerSecond=%1").arg(readsPerSecond / m_labels.size()));
        // Summed before the click, so that earlier scans drop out: with 500 reads before it and
        // 1700 later, readsSent() gives 1200.
        m_sentBeforeScan += m_simulator.readsSent(label);
    }
    m_startButton->click();
}

qint64 Warehouse::stop()
{
    m_startButton->click();
    // Taken once after the click, as a fixed goal for the rows to catch up with. If 1200 were sent
    // and 1195 are counted in the end, the result is 5.
    const qint64 sent = readsSent();
    runEventLoop(DrainTimeoutMs, [&] { return readsCounted() >= sent; });
    return sent - readsCounted();
}

qint64 Warehouse::readsCounted() const
{
    // The type of the start value is the type of the sum: a plain 0 would cut it to int.
    return std::accumulate(m_rows.cbegin(), m_rows.cend(), qint64{0}, [](qint64 sum, const ReaderEntry* row) {
        return sum + row->data(TreeItem::ReadCountColumn, Qt::DisplayRole).toLongLong();
    });
}

qint64 Warehouse::readsSent()
{
    qint64 sent = -m_sentBeforeScan;
    for (const QString& label : qAsConst(m_labels))
        sent += m_simulator.readsSent(label);
    return sent;
}

int Warehouse::tagsShown() const
{
    return std::accumulate(m_rows.cbegin(), m_rows.cend(), 0,
                           [](int sum, const ReaderEntry* row) { return sum + row->tagCount(); });
}

int Warehouse::tagsInView() const
{
    int shown = 0;
    for (const ReaderEntry* row : m_rows) {
        for (int i = 0; i < row->childCount(); ++i) {
            TreeItem* child = row->child(i);
            const QModelIndex index = m_proxy->mapFromSource(m_model->indexOf(child));
            // An antenna row adds the rows the proxy has below it; any other child adds itself, if
            // the proxy lets it through.
            if (child->itemType() == TreeItem::AntennaRow)
                shown += m_proxy->rowCount(index);
            else
                shown += index.isValid() ? 1 : 0;
        }
    }
    return shown;
}

void Warehouse::addTags(int count)
{
    // The running number becomes two hex digits, 00 on the first call and 0a on the eleventh, so
    // that successive calls name different ids.
    m_simulator.command(m_labels.first(), QString("add-tag %1%2-00 count=%3 antennas=1")
                                              .arg(AddedTagPrefix)
                                              .arg(m_addedTags++, 2, 16, QChar('0'))
                                              .arg(count));
}

qint64 Warehouse::readsDropped() const
{
    return std::accumulate(m_rows.cbegin(), m_rows.cend(), qint64{0}, [](qint64 sum, const ReaderEntry* row) {
        return sum + qint64(row->reader()->droppedReads());
    });
}
