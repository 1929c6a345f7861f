#pragma once

#include "KeyCounter.h"
#include "ReadRate.h"
#include "TagContainer.h"
#include "TagEntry.h"
#include "TagQueue.h"

#include <QDateTime>
#include <QTimer>

#include <array>

class AntennaEntry;
class Reader;
class RootItem;
class TagEvent;

/// The row of one attached reader. It places each read under the antenna that heard it, keeps the
/// reader's count and rate, shows its state, and empties itself when the reader goes offline.
class ReaderEntry : public TagContainer
{
    Q_OBJECT

public:
    ReaderEntry(RootItem* parent, Reader* reader);
    /// Ends the application's use of the reader.
    ~ReaderEntry() override;

    Reader* reader() const { return m_reader; }
    QString readerId() const { return m_readerId; }
    QString readerName() const;
    QString readerSerial() const;
    bool isOffline() const;
    bool isInventoryRunning() const { return m_rate.isRunning(); }
    /// Whether the refresh tick reaches the tags.
    bool ticksItsTags() const { return isInventoryRunning() && !isOffline(); }
    /// By position, from 0; null beyond the last.
    AntennaEntry* anntenna(uint index) const { return m_antennas.value(int(index)); }

    /// The tags anywhere below this row, each id once.
    int tagCount() const { return m_tagIds.size(); }
    QSet<QString> uniqueTagIds() const { return m_tagIds.keys(); }

    TagEntry* appendTag(const QString& tagType, const QString& tagId, const QString& visualTagId) override;

    /// A read of one of its tags: the next tick reaches the tag.
    void tagRead(TagEntry* tag)
    {
        if (!TagQueue::contains(m_queues[ReadQueue], tag))
            m_queues[ReadQueue].append(tag);
    }
    /// Invalid before the first tick that reached the tags.
    const QElapsedTimer& lastTick() const { return m_lastTick; }
    /// The information of the tag may be shown: each tick tells it, until nobody listens.
    void watch(TagEntry* tag) { m_watched.insert(tag); }
    /// The tags whose delete time has passed, and that have not been read since.
    QVector<TagEntry*> leavingTags() const;
    /// Between ticks: the tags whose delete time has passed since the last one join those that wait
    /// to leave.
    void gatherLeavingTags(const QElapsedTimer& now);
    void removeLeavingTags();

    void updateDynamicInfo(const QElapsedTimer& now) override;
    /// Removes the tag rows; the read count and the rates are left as they are.
    void clearTags() override;
    void inventoryStarted() override;
    void inventoryStoped() override;
    void inventoryPaused() override;
    void inventoryContinued() override;

    int itemType() const override { return ReaderRow; }
    QVariant data(int column, int role) const override;
    int informationRowCount() const override;
    QVariant information(int row, int column, int role) const override;
    QBrush headingBackgroundColor() const override;

protected:
    QString informationValue(int row) const override;

private:
    // A tag stands in the queue of its state, or waits to leave, or was read since the last tick.
    enum Queue {
        ActiveQueue = TagEntry::Active,
        InactiveQueue = TagEntry::Inactive,
        OutOfRangeQueue = TagEntry::OutOfRange,
        LeavingQueue,
        ReadQueue,
        QueueCount
    };
    struct AgeingTimes
    {
        bool on = false;
        quint32 inactive = 0;
        quint32 outOfRange = 0;
        quint32 remove = 0;
        static AgeingTimes current();
        bool operator!=(const AgeingTimes& other) const;
    };
    /// Reaches the tags that were read since the last tick, and those that change their state.
    void ageTags(const QElapsedTimer& now);
    /// Puts the tags in the queues of their states, after the ageing times changed or the clocks started again.
    void regroup(const QElapsedTimer& now, qint64& soonestLeaveMs);
    static void sortByLastRead(QVector<TagEntry*>& tags);
    /// Puts the tag in the queue of its state, or among those that leave: then soonestLeaveMs, -1
    /// while no tag must leave, becomes how soon the first of them must.
    void place(TagEntry* tag, const QElapsedTimer& now, qint64& soonestLeaveMs);
    /// Places the oldest tags of each state's queue that have grown too old for it, or only those
    /// that must leave.
    void placeOldest(const QElapsedTimer& now, qint64& soonestLeaveMs, bool leavingOnly);

    void connectReader();
    void readSignature();
    void appendAntenna(uint antennaId);
    void removeAllChildren();

    void tagEvent(const TagEvent& event);
    /// Null for a read from an antenna that the reader does not have.
    TagContainer* containerFor(const TagEvent& event);
    /// By number, from 1; null if there is none.
    AntennaEntry* antennaNumbered(uint antennaId) const { return anntenna(antennaId - 1); }
    void itemInserted(TreeItem* t);
    void itemAboutToBeRemoved(TreeItem* t);

    void heartBeat();
    void heartBeatDisplayTimer();
    void notification(uchar id, const QString& idStr, const QVariant& value);
    void setActiveAntenna(uchar antennaId);
    void tagTypeChanged();
    void readerChangedAction();
    void readerChangedState();
    void readerChangedStatusRegister();
    void readerChangedGpioValues();
    void readerChangedSignature();
    void readerNameChanged();
    void readerLocationChanged();
    void changedRssiEnable(bool on);
    void changedReadFrequencyEnable(bool on);
    void updateInformation();

    QVariant displayText(int column) const;
    QVariant decoration(int column) const;

    RootItem* m_root;
    Reader* m_reader;
    QDateTime m_attachedAt = QDateTime::currentDateTime();
    bool m_wentOffline = false;
    bool m_clearing = false;
    QString m_readerId;
    QVector<AntennaEntry*> m_antennas;
    KeyCounter<> m_tagIds;
    quint64 m_readCount = 0;
    ReadRate m_rate;
    QTimer m_heartBeatTimer{this}; // runs while the heart is drawn big
    std::array<TagQueue, QueueCount> m_queues;
    QElapsedTimer m_lastTick;
    AgeingTimes m_ageingTimes;
    bool m_regroupDue = false;
    QSet<TagEntry*> m_watched;
};
