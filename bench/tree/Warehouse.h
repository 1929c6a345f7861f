#pragma once

#include <QProcess>
#include <QTemporaryFile>

#include <functional>
#include <vector>

class Orvane;
class ReaderEntry;

/// A vesmira-sim process with one reader and a number of tags, attached to the main window over
/// TCP. Half the tags are on each of two antennas; a read has RSSI, antenna and one of 4 frequencies.
class Warehouse
{
public:
    Warehouse(Orvane& window, int tagCount);
    ~Warehouse();

    /// Both press the scan button. stop() returns the reads that were sent but never counted.
    void start(int readsPerSecond);
    qint64 stop();

    qint64 readsCounted() const;
    int tagsShown() const;

private:
    /// What the simulator prints up to the line that ends its answer.
    QStringList answerUpTo(const QString& lastLine);
    QStringList command(const QString& line);
    qint64 readsSent();

    Orvane& m_window;
    QTemporaryFile m_scenario;
    QProcess m_simulator;
    ReaderEntry* m_row = nullptr;
    qint64 m_sentBeforeScan = 0;
};

/// Runs the event loop for that long, or until the condition holds. Returns by how many
/// milliseconds each of a series of short timers came late.
std::vector<double> runEventLoop(
    int ms, const std::function<bool()>& done = [] { return false; });
