// What one message costs in a log of the direct-mode tool, with the table redrawn after each.

#include "Figures.h"
#include "MessageLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

namespace {

constexpr int Runs = 5;
constexpr int MessagesPerRun = 50;

// The seven cells stand in the order of the column titles that main gives the log.
MessageLog::Row message(int number)
{
    return {{"12:00:00.000", "-70", "45", "00-00-20-03", "00-00-20-04", "1", QString("message %1").arg(number)}, {}};
}

// Fills the log with the given number of rows, then times 50 more messages, each flushed and drawn
// before the next.
double microsecondsPerMessage(MessageLog& log, int rows)
{
    log.clear();
    for (int number = 0; number < rows; ++number)
        log.add(message(number));
    log.flush();
    // Draws the filled table before the clock starts, so that this work is not charged to the
    // first message.
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    for (int number = 0; number < MessagesPerRun; ++number) {
        log.add(message(number));
        log.flush();
        QApplication::processEvents();
    }
    // Nanoseconds to microseconds, then per message: 10,000,000 ns for 50 messages gives 200.
    return clock.nsecsElapsed() / 1000.0 / MessagesPerRun;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTableView view;
    auto* log = new MessageLog(&view, {"Time", "RSSI", "LQI", "Source", "Destination", "Addressed", "Text"});
    view.resize(700, 200);
    view.show();

    const auto cost = [log](int rows) {
        return Figures::medianOf(Runs, [=] { return microsecondsPerMessage(*log, rows); });
    };
    const double inShortLog = cost(100);
    const double inLongLog = cost(3200);
    Figures::print("direct_log_us_per_message_3200", inLongLog);
    // Near 1 when a message costs the same however long the log is; it grows if the cost depends
    // on the rows.
    Figures::print("direct_log_cost_ratio", inLongLog / inShortLog);
    return 0;
}
