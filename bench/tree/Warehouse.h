#pragma once

#include "SimulatorProcess.h"

class Orvane;
class QAbstractButton;
class ReaderEntry;
class TagTreeModel;
class TagTreeProxy;

#include <QVector>

/// A vesmira-sim process with readers that share a number of tags, attached to the main window over
/// TCP. Half of a reader's tags are on each of two antennas; a read has RSSI, antenna and one of 4
/// frequencies.
class Warehouse
{
public:
    /// Of the ids of the tags that addTags() puts there.
    static constexpr const char* AddedTagPrefix = "30-74-25-7B-F7-19-4E-40-00-30-";

    Warehouse(Orvane& window, int tagCount, int readerCount = 1);
    ~Warehouse();

    /// Both press the scan button. The rate is that of all readers together, 0 for as fast as they
    /// can. stop() returns the reads that were sent but never counted.
    void start(int readsPerSecond);
    qint64 stop();

    qint64 readsCounted() const;
    /// By all readers, since start().
    qint64 readsSent();
    /// Of all readers, in the model.
    int tagsShown() const;
    /// The tag rows that the view has, under the antennas of all readers.
    int tagsInView() const;
    /// Puts more tags around the first reader, on its first antenna.
    void addTags(int count);
    /// The reads that the readers' properties say were dropped.
    qint64 readsDropped() const;

private:
    Orvane& m_window;
    // Found while the tree is empty: a search of the window's objects goes through all rows.
    TagTreeModel* m_model;
    TagTreeProxy* m_proxy;
    QAbstractButton* m_startButton;
    SimulatorProcess m_simulator;
    QStringList m_labels;
    QVector<ReaderEntry*> m_rows;
    qint64 m_sentBeforeScan = 0;
    int m_addedTags = 0;
};
