#pragma once

#include "SimulatorProcess.h"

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
    Orvane& m_window;
    SimulatorProcess m_simulator;
    ReaderEntry* m_row = nullptr;
    qint64 m_sentBeforeScan = 0;
};
