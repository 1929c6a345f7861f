#include "Figures.h"
#include "Gauges.h"
#include "Orvane.h"
#include "RootItem.h"
#include "Settings.h"
#include "TagEntry.h"
#include "TagTreeControl.h"
#include "TagTreeModel.h"
#include "TagTreeProxy.h"
#include "TreeDocument.h"
#include "TreeView.h"
#include "Warehouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <array>
#include <ctime>
#include <malloc.h>
#include <string>

namespace {

constexpr int FewTags = 100;
constexpr int ManyTags = 2'000;
constexpr int MostTags = 10'000;
constexpr int SteadyRate = 10'000;
constexpr int SustainMs = 10'000;
constexpr int MeasureMs = 5'000;
constexpr int LargestTree = 100'000;
constexpr double KilobytesPerMegabyte = 1024;
constexpr double MsPerSecond = 1000;

qint64 readsLost = 0;

double percentile(std::vector<double> samples, double share)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(size_t(share * double(samples.size() - 1)));
}

/// Includes the layout and the painting that the action calls for.
double durationMs(Orvane& window, const std::function<void()>& action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    return double(clock.nsecsElapsed()) / 1e6;
}

/// One tick, with the layout and painting that it calls for. It comes just before the window's own
/// next tick would, so that it finds about as many reads since the last one as that would.
double tickMs(Orvane& window, RootItem* root)
{
    constexpr int BeforeNextTickMs = 15;
    constexpr int Attempts = 5;
    constexpr int TickTimeoutMs = 10'000;
    const int sinceTickMs = int(Settings::d->refreshRate()) - BeforeNextTickMs;
    int ticks = 0;
    const auto counted = QObject::connect(root, &RootItem::refreshed, [&ticks] { ++ticks; });
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        ticks = 0;
        runEventLoop(TickTimeoutMs, [&ticks] { return ticks > 0; });
        runEventLoop(sinceTickMs, [&ticks] { return ticks > 1; });
        if (ticks == 1) // else the window's own tick came first and left little to do
            break;
    }
    QObject::disconnect(counted);
    return durationMs(window, [root] { root->updateDynamicInfo(); });
}

/// Scans until the tags have been heard on all frequencies, so that hardly a row is still to come.
void reachSteadyState(Warehouse& warehouse, int tags)
{
    constexpr int ReadsPerTag = 60;
    constexpr int SettleMs = 2'000;
    constexpr int TimeoutMs = 120'000;
    warehouse.start(SteadyRate);
    runEventLoop(TimeoutMs, [&] { return warehouse.readsCounted() >= qint64(tags) * ReadsPerTag; });
    runEventLoop(SettleMs);
    if (warehouse.tagsShown() != tags)
        qFatal("The tree shows %d of %d tags", warehouse.tagsShown(), tags);
}

/// Of all threads, and with the ticks and the painting.
double cpuPerRead(const Warehouse& warehouse, int measureMs = MeasureMs)
{
    const qint64 readsBefore = warehouse.readsCounted();
    const std::clock_t before = std::clock();
    runEventLoop(measureMs);
    return double(std::clock() - before) / double(warehouse.readsCounted() - readsBefore);
}

/// Whether the tree stays within half a second of the reader.
bool sustains(Warehouse& warehouse, int rate)
{
    constexpr int MaxLagMs = 500;
    QElapsedTimer clock;
    const auto lags = [&] { return warehouse.readsCounted() < rate * (clock.elapsed() - MaxLagMs) / 1000; };
    warehouse.start(rate);
    clock.start();
    runEventLoop(SustainMs, lags);
    const bool keptUp = clock.elapsed() >= SustainMs && !lags();
    readsLost += warehouse.stop();
    return keptUp;
}

int highestRate(Warehouse& warehouse)
{
    // 300,000 a second is what the tree must keep up with; the rates above it tell how far it is.
    for (const int rate : {640'000, 480'000, 400'000, 320'000, 300'000, 240'000, 160'000, 120'000, 80'000, 60'000,
                           45'000, 30'000, 20'000, 10'000, 5'000}) {
        if (sustains(warehouse, rate))
            return rate;
    }
    return 0;
}

void measureManyTags(Orvane& window)
{
    constexpr int FillSeconds = 2;
    Warehouse warehouse(window, ManyTags);
    warehouse.start(ManyTags / FillSeconds);
    Figures::print("stall_ms_fill", percentile(runEventLoop((FillSeconds + 1) * 1000), 1));
    readsLost += warehouse.stop();

    reachSteadyState(warehouse, ManyTags);
    Figures::print("stall_ms_p99", percentile(runEventLoop(MeasureMs), 0.99));
    readsLost += warehouse.stop();

    Figures::print("reads_per_s_into_tree", highestRate(warehouse));
}

double cpuPerReadWithFewTags(Orvane& window)
{
    Warehouse warehouse(window, FewTags);
    reachSteadyState(warehouse, FewTags);
    // Every cost ratio of a run divides by this one figure, and one window of it can differ from
    // the next by a quarter.
    constexpr int Windows = 3;
    const double cost = Figures::medianOf(Windows, [&] { return cpuPerRead(warehouse); });
    readsLost += warehouse.stop();
    return cost;
}

void measureMostTags(Orvane& window, double costWithFewTags)
{
    constexpr int Ticks = 21;
    auto* clear = window.findChild<QAbstractButton*>("clearTagsButton");
    Warehouse warehouse(window, MostTags);
    reachSteadyState(warehouse, MostTags);
    Figures::print("read_cost_ratio", cpuPerRead(warehouse) / costWithFewTags);

    RootItem* root = window.findChild<TagTreeControl*>()->rootItem();
    Figures::print("tick_ms_10000", Figures::medianOf(Ticks, [&] { return tickMs(window, root); }));
    const auto buildDocument = [root] { TreeDocument::buildUpTree(root); };
    Figures::print("web_xml_ms_10000", Figures::medianOf(Ticks, [&] { return durationMs(window, buildDocument); }));
    Figures::print("rss_mb_10000", residentMegabytes());
    readsLost += warehouse.stop();

    Figures::print("clear_ms_10000", durationMs(window, [clear] { clear->click(); }));
}

/// Paints the viewport at once when it is due and a row has come into the view, and notes then
/// how long each of those rows took from its first read.
class ArrivalWatch : public QObject
{
public:
    ArrivalWatch(QWidget* viewport, std::vector<double>& delays)
        : m_viewport(viewport)
        , m_delays(delays)
    {
        m_clock.start();
        viewport->installEventFilter(this);
    }
    ~ArrivalWatch() override { m_viewport->removeEventFilter(this); }

    void read(const TreeItem* item) { m_readAt.insert(item, m_clock.nsecsElapsed()); }
    /// The rows that the view has now, and still has to lay out and paint.
    void shown(const TagTreeProxy& proxy, const TagTreeModel& model)
    {
        for (auto row = m_readAt.begin(); row != m_readAt.end();) {
            if (proxy.mapFromSource(model.indexOf(const_cast<TreeItem*>(row.key()))).isValid()) {
                m_shown << row.value();
                row = m_readAt.erase(row);
            } else {
                ++row;
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_viewport || event->type() != QEvent::Paint || m_shown.isEmpty())
            return false;
        m_viewport->removeEventFilter(this);
        QCoreApplication::sendEvent(m_viewport, event); // lays the rows out too
        m_viewport->installEventFilter(this);
        for (const qint64 readAt : std::exchange(m_shown, {}))
            m_delays.push_back(double(m_clock.nsecsElapsed() - readAt) / 1e6);
        return true;
    }

private:
    QWidget* m_viewport;
    std::vector<double>& m_delays;
    QElapsedTimer m_clock;
    QHash<const TreeItem*, qint64> m_readAt;
    QVector<qint64> m_shown;
};

/// From the first read of each tag added during the action until the view has painted with its
/// row.
void newTagDelays(Orvane& window, std::vector<double>& delays, const std::function<void()>& action)
{
    auto* model = window.findChild<TagTreeModel*>();
    auto* proxy = window.findChild<TagTreeProxy*>(); // before the action, which may be timed
    ArrivalWatch watch(window.findChild<TreeView*>()->viewport(), delays);
    const auto inModel =
        QObject::connect(model, &TagTreeModel::rowsInserted, [&](const QModelIndex& parent, int first, int last) {
            for (int row = first; row <= last; ++row) {
                const TreeItem* item = model->itemAt(parent)->child(row);
                if (item->itemType() == TreeItem::TagRow &&
                    static_cast<const TagEntry*>(item)->tagId().startsWith(Warehouse::AddedTagPrefix))
                    watch.read(item);
            }
        });
    const auto inView = QObject::connect(proxy, &TagTreeProxy::rowsInserted, [&] { watch.shown(*proxy, *model); });
    const auto laidOut = QObject::connect(proxy, &TagTreeProxy::layoutChanged, [&] { watch.shown(*proxy, *model); });
    action();
    QObject::disconnect(inModel);
    QObject::disconnect(inView);
    QObject::disconnect(laidOut);
}

/// Scans a tree of 100,000 tags at the pace at which a tag is heard every few seconds, with tag
/// deletion on.
void measureLargestTree(Orvane& window, double costWithFewTags)
{
    constexpr int FillRate = 20'000;
    constexpr int FillTimeoutMs = 60'000;
    constexpr int NewTags = 20;
    constexpr int NewTagBatches = 5;
    constexpr std::array<int, NewTagBatches> PauseBeforeBatchMs{0, 270, 530, 810, 1090};
    constexpr int NewTagTimeoutMs = 30'000;
    constexpr int FirstTags = LargestTree - NewTags;
    auto* clear = window.findChild<QAbstractButton*>("clearTagsButton");
    malloc_trim(0); // what the trees before have left would otherwise be counted to this one
    const double megabytesBefore = residentMegabytes();
    Warehouse warehouse(window, FirstTags);

    QElapsedTimer clock;
    warehouse.start(FillRate);
    clock.start();
    runEventLoop(FillTimeoutMs, [&] { return warehouse.tagsInView() >= FirstTags; });
    Figures::print("fill_s_100000", double(clock.elapsed()) / MsPerSecond);
    Figures::print("rss_kb_per_tag",
                   (residentMegabytes() - megabytesBefore) * KilobytesPerMegabyte / double(FirstTags));

    // Tags first read together are shown together, so they give one sample of the delay. Each
    // batch comes at another moment of the tree's cycle of catch-ups.
    std::vector<double> delays;
    newTagDelays(window, delays, [&] {
        for (int batch = 0; batch < NewTagBatches; ++batch) {
            runEventLoop(PauseBeforeBatchMs[batch]);
            warehouse.addTags(NewTags / NewTagBatches);
            const size_t due = size_t((batch + 1) * NewTags / NewTagBatches);
            runEventLoop(NewTagTimeoutMs, [&] { return delays.size() >= due; });
        }
    });
    Figures::print("new_tag_ms_100000", delays.empty() ? double(NewTagTimeoutMs) : percentile(delays, 0.5));
    // Long enough for several bursts of new information, each placed in one catch-up.
    constexpr int LargestTreeMeasureMs = 15'000;
    Figures::print("read_cost_ratio_100000", cpuPerRead(warehouse, LargestTreeMeasureMs) / costWithFewTags);
    // Each tag is read every five seconds, so that none has aged out.
    constexpr int Ticks = 11;
    RootItem* root = window.findChild<TagTreeControl*>()->rootItem();
    Figures::print("tick_ms_100000", Figures::medianOf(Ticks, [&] { return tickMs(window, root); }));
    // Not counted as lost: with the tree behind, they may still be waiting in the reader when the
    // wait for them ends, and the figures above tell how far behind it is.
    warehouse.stop();

    Figures::print("clear_ms_100000", durationMs(window, [clear] { clear->click(); }));
}

void measureManyReaders(Orvane& window)
{
    constexpr int Readers = 16;
    constexpr int TogetherRate = 100'000;
    constexpr int WarmUpMs = 2'000;
    Warehouse warehouse(window, ManyTags, Readers);
    warehouse.start(TogetherRate);
    runEventLoop(WarmUpMs);
    Figures::print("stall_ms_p99_16_readers", percentile(runEventLoop(MeasureMs), 0.99));
    readsLost += warehouse.stop();
}

/// Of an unthrottled reader, the reads that were neither counted nor reported as dropped.
void measureSilentLoss(Orvane& window)
{
    constexpr int ScanMs = 10'000;
    Warehouse warehouse(window, ManyTags);
    warehouse.start(0);
    runEventLoop(ScanMs);
    const qint64 uncounted = warehouse.stop();
    Figures::print("reads_lost_silently", double(uncounted - warehouse.readsDropped()));
}

/// Scans 100,000 tags for a minute and a half with the program's own ageing of rows, and measures
/// the last minute of it. Figure names end in the suffix.
void measureChurn(Orvane& window, int readers, int readsPerSecond, const std::string& suffix)
{
    constexpr int ScanMs = 90'000;
    constexpr int ChurnMeasureMs = 60'000;
    constexpr double Percent = 100;
    Warehouse warehouse(window, LargestTree, readers);
    warehouse.start(readsPerSecond);
    runEventLoop(ScanMs - ChurnMeasureMs);

    const qint64 readsBefore = warehouse.readsCounted();
    const double cpuBeforeMs = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    const std::vector<double> stalls = runEventLoop(ChurnMeasureMs);
    const double cpuMs = threadCpuMs() - cpuBeforeMs;
    const double elapsedMs = double(clock.elapsed());
    const qint64 readsTaken = warehouse.readsCounted() - readsBefore;
    const qint64 lag = warehouse.readsSent() - warehouse.readsCounted();

    Figures::print(("churn_reads_per_s" + suffix).c_str(), double(readsTaken) * MsPerSecond / elapsedMs);
    Figures::print(("churn_lag_reads" + suffix).c_str(), double(lag));
    Figures::print(("churn_window_cpu_percent" + suffix).c_str(), cpuMs * Percent / elapsedMs);
    Figures::print(("churn_stall_ms_p99" + suffix).c_str(), percentile(stalls, 0.99));
    // Not counted as lost: the lag above tells how far behind the tree is.
    warehouse.stop();
}

/// The two tick figures alone, without the rest of the trees that they are taken from.
void measureTicks(Orvane& window)
{
    constexpr int Ticks = 21;
    constexpr int FillRate = 20'000;
    constexpr int FillTimeoutMs = 60'000;
    RootItem* root = window.findChild<TagTreeControl*>()->rootItem();
    {
        Warehouse warehouse(window, MostTags);
        reachSteadyState(warehouse, MostTags);
        Figures::print("tick_ms_10000", Figures::medianOf(Ticks, [&] { return tickMs(window, root); }));
        warehouse.stop();
    }
    window.findChild<QAbstractButton*>("clearTagsButton")->click();
    Warehouse warehouse(window, LargestTree);
    warehouse.start(FillRate);
    runEventLoop(FillTimeoutMs, [&] { return warehouse.tagsInView() >= LargestTree; });
    Figures::print("tick_ms_100000", Figures::medianOf(Ticks, [&] { return tickMs(window, root); }));
    warehouse.stop();
}

/// At 5,000 reads a second each tag is heard every 20 s, after its row was deleted at 15 s; at
/// 20,000 every 5 s, so that rows age but none goes.
void measureChurns(Orvane& window)
{
    measureChurn(window, 1, 5'000, "_100000");
    // ONLY_CHURN=100000 measures the first alone, for quick turns.
    if (qEnvironmentVariable("ONLY_CHURN") != "100000")
        measureChurn(window, 4, 20'000, "_4x25000");
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setStyle("fusion");
    QApplication application(argc, argv);
    Orvane window;
    window.init({});
    window.show();

    if (qEnvironmentVariableIsSet("ONLY_TICKS")) {
        measureTicks(window);
        return 0;
    }
    if (qEnvironmentVariableIsSet("ONLY_CHURN")) {
        measureChurns(window);
        return 0;
    }
    // The search for the highest rate and the churn come after the trees whose memory is measured: the
    // backlogs that they provoke would count as resident memory.
    const double costWithFewTags = cpuPerReadWithFewTags(window);
    if (qEnvironmentVariableIsSet("ONLY_LARGEST")) {
        measureLargestTree(window, costWithFewTags);
        return 0;
    }
    measureMostTags(window, costWithFewTags);
    measureLargestTree(window, costWithFewTags);
    measureManyReaders(window);
    measureManyTags(window);
    measureSilentLoss(window);
    measureChurns(window);
    Figures::print("reads_lost", double(readsLost));
    return 0;
}
