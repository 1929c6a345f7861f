#include "Figures.h"
#include "Gauges.h"
#include "Orvane.h"
#include "RootItem.h"
#include "TagTreeControl.h"
#include "TreeDocument.h"
#include "Warehouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

namespace {

constexpr int FewTags = 100;
constexpr int ManyTags = 2'000;
constexpr int MostTags = 10'000;
constexpr int SteadyRate = 10'000;
constexpr int SustainMs = 10'000;
constexpr int MeasureMs = 5'000;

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
double cpuPerRead(const Warehouse& warehouse)
{
    const qint64 readsBefore = warehouse.readsCounted();
    const std::clock_t before = std::clock();
    runEventLoop(MeasureMs);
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
    for (const int rate : {320'000, 240'000, 160'000, 120'000, 80'000, 60'000, 45'000, 30'000, 20'000, 10'000, 5'000}) {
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
    const double cost = cpuPerRead(warehouse);
    readsLost += warehouse.stop();
    return cost;
}

void measureMostTags(Orvane& window, double costWithFewTags)
{
    constexpr int Ticks = 21;
    Warehouse warehouse(window, MostTags);
    reachSteadyState(warehouse, MostTags);
    Figures::print("read_cost_ratio", cpuPerRead(warehouse) / costWithFewTags);

    RootItem* root = window.findChild<TagTreeControl*>()->rootItem();
    Figures::print("tick_ms_10000",
                   Figures::medianOf(Ticks, [&] { return durationMs(window, [root] { root->updateDynamicInfo(); }); }));
    const auto buildDocument = [root] { TreeDocument::buildUpTree(root); };
    Figures::print("web_xml_ms_10000", Figures::medianOf(Ticks, [&] { return durationMs(window, buildDocument); }));
    Figures::print("rss_mb_10000", residentMegabytes());
    readsLost += warehouse.stop();

    Figures::print("clear_ms_10000",
                   durationMs(window, [&] { window.findChild<QAbstractButton*>("clearTagsButton")->click(); }));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setStyle("fusion");
    QApplication application(argc, argv);
    Orvane window;
    window.init({});
    window.show();

    // The search for the highest rate comes last: the backlogs that it provokes would count as resident memory.
    measureMostTags(window, cpuPerReadWithFewTags(window));
    measureManyTags(window);
    Figures::print("reads_lost", double(readsLost));
    return 0;
}
