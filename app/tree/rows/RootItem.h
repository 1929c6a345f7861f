#pragma once

#include "KeyCounter.h"
#include "ModelData.h"
#include "RowDisposal.h"
#include "TreeItem.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QTimer>

#include <utility>
#include <vector>

class ReaderEntry;
class TagEntry;
class TagEvent;

/// The invisible root of the tree. It keeps one row per attached reader, drives the refresh tick,
/// counts the tags that were read and are shown, and names the columns.
class RootItem : public TreeItem, public ModelData
{
    Q_OBJECT

public:
    explicit RootItem(TreeItem* parent = nullptr);
    ~RootItem() override;

    /// Replaces a row that has the same reader id. The row disposes of the reader when it goes.
    ReaderEntry* addReader(Reader* reader);
    /// Counts a read that one of the readers has been given. Reading a tag that has a row under the
    /// reader already, it has nothing to count.
    void countRead(const TagEvent& event, bool tagHasRow);
    void removeReader(const QString& readerId);
    void removeOfflineReader();

    /// Tags have grown too old, and the first of them must leave within this time. Unless the
    /// tags are taken out sooner, they go together when it is over.
    void tagsLeave(qint64 withinMs);
    /// The tags that wait to leave.
    QVector<TreeItem*> leavingTags() const;
    /// Adds the tags whose delete time has passed since the last tick: each time that tags leave
    /// costs a view a layout, and those would otherwise leave by themselves a moment later. They
    /// are due, and no timer is started for them: the caller takes them out at once.
    void gatherLeavingTags();
    /// Takes them out of the tree together.
    void removeLeavingTags();

    QStringList readerList() const override { return m_readers.keys(); }
    QStringList tagList() const override;
    QStringList tagListOfReader(const QString& readerId) const override;
    Reader* getReader(const QString& readerId) override;

    using TreeItem::updateDynamicInfo;
    void updateDynamicInfo(const QElapsedTimer& now) override;
    void clearTags() override;
    RowDisposal* disposal() override { return &m_disposal; }
    int itemType() const override { return RootRow; }
    QVariant data(int column, int role) const override;

signals:
    /// Follows a tick after which tag and information rows may look different. They do not
    /// announce their counts, rates, colours and values one by one.
    void refreshed();
    /// The user has switched between raw and decoded tag ids.
    void tagIdsChanged();
    /// Tags wait to leave, the first of them within this time: a view that takes them out
    /// together with changes of its own may do so sooner.
    void tagsLeaving(qint64 withinMs);

protected:
    QString informationValue(int row) const override;

private:
    void update();
    void scheduleTick();
    void itemInserted(TreeItem* t);
    void itemAboutToBeRemoved(TreeItem* t);
    void updateInformation();

    // Made of the row's own texts, which they share, rather than of a joined text of each row's own.
    using TagKey = std::pair<QString, QString>;      // tag type and id
    using ReaderTagKey = std::pair<QString, TagKey>; // and the reader's serial number first
    static TagKey uniqueKey(const TagEntry& tag);
    static ReaderTagKey perReaderKey(const TagEntry& tag);

    /// The ids of the tags that one reader has read with one tag type.
    struct ReadGroup
    {
        QString readerId;
        QString tagType;
        QSet<QString> tagIds;
    };
    ReadGroup& readGroup(const QString& readerId, const QString& tagType);

    QTimer m_refreshTimer{this};
    QTimer m_leavingTimer{this};
    QDeadlineTimer m_leavingDue{QDeadlineTimer::Forever};
    RowDisposal m_disposal;
    QMap<QString, ReaderEntry*> m_readers;
    // Grouped so that a read of a known tag costs one lookup of its id and builds no key.
    std::vector<ReadGroup> m_readGroups;              // one for each reader and tag type
    QHash<QString, QSet<QString>> m_readUniqueTagIds; // by tag type
    int m_readTagCount = 0;                           // once for each reader
    int m_readUniqueTagCount = 0;
    KeyCounter<TagKey> m_shownUniqueTags;
    KeyCounter<ReaderTagKey> m_shownTags;
    bool m_readSinceTick = false;
    bool m_clearing = false;
    bool m_showsParsedIds;
};
