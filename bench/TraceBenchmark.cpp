// Feeds the trace window's table as a busy program does, in bursts that are shown between them, and
// measures what the table keeps and what a line costs once it is full.

#include "Figures.h"
#include "Gauges.h"
#include "QkivTraceModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>

#include <cstdio>

namespace {

constexpr int Lines = 200'000;
constexpr int Burst = 1'000;
constexpr int Measured = 20'000;

QString traceLine(int number)
{
    static const QString threads[] = {"|0x7f3a|", "|0x7f3b|", "|0x7f3c|"};
    return QString("[10:00:00.000] QkivProtocolHandler      %1 - Frame %2 sent to 192.168.0.10:4001")
        .arg(threads[number % 3])
        .arg(number);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // As the main window's form sets it up.
    QTableView view;
    view.setSortingEnabled(true);
    view.horizontalHeader()->setStretchLastSection(true);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(15);
    view.resize(1000, 300);
    view.show();
    QkivTraceModel model;
    model.setView(&view);

    QElapsedTimer clock;
    std::vector<double> seconds;
    for (int line = 0; line < Lines; line += Burst) {
        if (line % Measured == 0)
            clock.start();
        for (int i = line; i < line + Burst; ++i)
            model.trace(traceLine(i));
        QApplication::processEvents();
        if ((line + Burst) % Measured == 0) {
            seconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
            std::fprintf(stderr, "%d lines: %.2f s for the last %d\n", line + Burst, seconds.back(), Measured);
        }
    }
    Figures::print("trace_rss_mb_200000", residentMegabytes());
    Figures::print("trace_cost_ratio", seconds.back() / seconds.front());
}
