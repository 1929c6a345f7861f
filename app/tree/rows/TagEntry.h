#pragma once

#include "ReadRate.h"
#include "SortedList.h"
#include "TagData.h"
#include "TagEvent.h"
#include "TagQueue.h"
#include "TreeItem.h"

#include <array>
#include <optional>

class AntennaEntry;
class InfoEntry;
class QTimer;
class ReaderEntry;

/// The row of one tag. It counts the tag's reads, keeps a child row for each kind of record that
/// comes with them, ages while no read comes, and in the end asks to be removed.
class TagEntry : public TreeItem
{
    Q_OBJECT

public:
    enum TagState {
        Active,
        Inactive,
        OutOfRange
    };

    /// The antenna is null for a tag that hangs directly under its reader.
    TagEntry(TreeItem* parent, ReaderEntry* reader, AntennaEntry* antenna, const QString& tagType, const QString& tagId,
             const QString& visualTagId);

    static QString stateToString(TagState state);
    /// Empty for a tag that is too old to be kept.
    static std::optional<TagState> stateAtAge(qint64 ms);

    ReaderEntry* reader() const { return m_reader; }
    AntennaEntry* antenna() const { return m_antenna; }
    /// 0 without an antenna row.
    uint antennaId() const;
    const QString& tagId() const { return m_tag.tagId(); }
    const QString& tagType() const { return m_tag.tagType(); }
    /// The decoded id if the user has asked for that, else the raw one.
    QString visualTagId() const;
    quint32 readCount() const { return m_readCount; }
    /// As at the last tick that reached the tag.
    double readRate() const;
    TagState state() const { return m_state; }
    /// Set by the reader's row, which ages its tags.
    void setState(TagState state) { m_state = state; }
    /// Since the last read, or since the scan went on.
    qint64 ageAt(const QElapsedTimer& now) const { return m_sinceLastRead.msecsTo(now); }
    qint64 lastReadAt() const { return m_sinceLastRead.msecsSinceReference(); }
    /// Where the tag stands among the tags of its reader, by the time of its last read.
    TagQueue::Link& queueLink() { return m_queueLink; }
    /// Tells the information table the values of a tick that did not reach this row. False once
    /// nobody listens.
    bool updateWatchedInformation();
    QDateTime timeStamp() const { return m_timeStamp; }
    QString timeStampString() const { return m_timeStamp.toString(Qt::ISODate); }

    void update(const TagEvent& event);
    void removeRSSI();
    void removeReadFrequency();
    /// The counts stay, and the next frequency record brings all the rows back.
    void removeFrequencyEntries();

    // Information rows have nothing to do on a tick or a scan hook, so none is passed on to them.
    /// The tick of a tag that was read since the last one; its reader's row ages it.
    void updateDynamicInfo(const QElapsedTimer& now) override;
    void inventoryAboutToStart() override {}
    void inventoryStarted() override;
    void inventoryStoped() override;
    void inventoryPaused() override;
    void inventoryContinued() override;

    int itemType() const override { return TagRow; }
    QVariant data(int column, int role) const override;
    QVariant information(int row, int column, int role) const override;

signals:
    /// Emitted just before the row asks the tag row list above it to delete it.
    void shouldBeRemoved(const QString& tagId);

protected:
    QString informationValue(int row) const override;
    void informationWatchStarted() override;

private:
    /// Deletes this row: nothing of it may be touched afterwards.
    void leaveTree();

    struct FrequencyUse
    {
        uint kilohertz = 0;
        QString label;
        quint32 count = 0;
        InfoEntry* row = nullptr; // null while the frequency row has no child for it
    };

    void handleInformation(const RSSI_Information& record);
    /// Shows the latest strength that a read has left for the tick.
    void showStrength();
    void handleInformation(const MEMORY_Information& record);
    void handleInformation(const TRIGGER_Information& record);
    void handleInformation(const ANTENNA_Information&) {} // it has served to place this row
    void handleInformation(const FREQUENCY_Information& record);
    uint shareOf(const FrequencyUse& use) const;
    /// Shows each frequency's share of the reads so far.
    void updateShares();
    void handleInformation(const HANDLE_Information& record);
    void handleInformation(const STATE_Information& record);
    void handleInformation(const BATTERY_Information& record);
    void handleInformation(const PC_Information& record);
    void handleInformation(const MESSAGEID_Information& record);
    void handleInformation(const RN16_Information& record);
    void handleInformation(const NXP_BRANDID_Information& record);
    void handleInformation(const GENERIC_Information& record);

    /// Each sets the value of the row under the key, and makes the row if it is missing.
    InfoEntry* showText(const QString& key, const QVariant& value);
    InfoEntry* showText(const QString& key, const QString& name, const QVariant& value);
    InfoEntry* showPercent(const QString& key, int percent);
    InfoEntry* addInfoRow(const QString& key, InfoEntry* row);
    void removeInfoRow(const QString& key);
    void forgetFrequencyRows();

    void triggerTimeOut();
    void updateInformation();
    QVariant displayText(int column) const;
    QVariant decoration(int column) const;
    QVariant background() const;

    ReaderEntry* m_reader;
    AntennaEntry* m_antenna;
    TagData m_tag;
    quint32 m_readCount = 0;
    TagState m_state = Active;
    ReadRate m_rate;
    quint32 m_ratedCount = 0; // the read count that the last tick that reached the row rated
    QElapsedTimer m_sinceLastRead;
    TagQueue::Link m_queueLink;
    QDateTime m_timeStamp;
    QVector<FrequencyUse> m_frequencies; // by frequency; a map would cost more than the rest of the row
    bool m_frequencyRowsComplete = true; // whether each frequency has its row
    bool m_sharesDue = false;            // the rows of the frequencies show shares of fewer reads
    bool m_strengthDue = false;          // the RSSI rows show the strength of an earlier read
    quint32 m_sharesOf = 0;              // the reads counted when the last frequency came
    InfoEntry* m_frequencyRow = nullptr;
    InfoEntry* m_rssiRow = nullptr;
    QVector<InfoEntry*> m_rssiChannels; // the children of the RSSI row, in the order they came in
    QTimer* m_triggerTimer = nullptr;   // made by the first trigger
    bool m_triggerActive = false;
    QString m_triggerName;
    SortedList<QString, InfoEntry*> m_infoRows;
    // The strength of the latest read. A reader has one or two channels; a read with more, or with
    // others than the first read, goes into the rows at once. Behind all else, where the tick and
    // the views do not look.
    static constexpr int KeptChannels = 2;
    std::array<QString, KeptChannels> m_rssiNames; // of the channels of the first read, in that order
    std::array<qint32, KeptChannels> m_rssiValues{};
    qint32 m_rssiPercent = 0;
    qint32 m_keptChannels = -1; // -1 while the names are not kept
};
