#include "Warehouse.h"

#include "Gauges.h"
#include "Orvane.h"
#include "QkivReaderManager.h"
#include "ReaderEntry.h"
#include "RootItem.h"
#include "TagTreeControl.h"

#include <QAbstractButton>

namespace {

constexpr int DrainTimeoutMs = 30'000;

const QString label = "dock";
const QString scenario = R"({"readers": [{
    "label": "dock", "antennas": 2, "parameters": {"0x0002": "01", "0x0005": "01"},
    "frequencies": [865700, 866300, 866900, 867500], "randomHopping": true,
    "tags": [{"id": "30-74-25-7B-F7-19-4E-40-00-10-00-00", "count": %1, "antennas": [1]},
             {"id": "30-74-25-7B-F7-19-4E-40-00-20-00-00", "count": %1, "antennas": [2]}]}]})";

RootItem* rootOf(const Orvane& window)
{
    return window.findChild<TagTreeControl*>()->rootItem();
}

} // namespace

Warehouse::Warehouse(Orvane& window, int tagCount)
    : m_window(window)
    , m_simulator(scenario.arg(tagCount / 2))
{
    if (window.findChild<QkivReaderManager*>()->addTcpReader(m_simulator.address(label)) != QkivReaderManager::ADD_OK)
        qFatal("The simulated reader did not attach");
    m_row = qobject_cast<ReaderEntry*>(rootOf(window)->child(0));
    window.findChild<QAbstractButton*>("infiniteBox")->setChecked(true);
}

Warehouse::~Warehouse()
{
    rootOf(m_window)->removeReader(m_row->readerId());
    delete m_row;
}

void Warehouse::start(int readsPerSecond)
{
    m_simulator.command(label, QString("set readsPerSecond=%1").arg(readsPerSecond));
    m_sentBeforeScan = m_simulator.readsSent(label);
    m_window.findChild<QAbstractButton*>("startButton")->click();
}

qint64 Warehouse::stop()
{
    m_window.findChild<QAbstractButton*>("startButton")->click();
    const qint64 sent = m_simulator.readsSent(label) - m_sentBeforeScan;
    runEventLoop(DrainTimeoutMs, [&] { return readsCounted() >= sent; });
    return sent - readsCounted();
}

qint64 Warehouse::readsCounted() const
{
    return m_row->data(TreeItem::ReadCountColumn, Qt::DisplayRole).toLongLong();
}

int Warehouse::tagsShown() const
{
    return m_row->tagCount();
}
