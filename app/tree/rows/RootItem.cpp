#include "RootItem.h"

#include "Reader.h"
#include "ReaderEntry.h"
#include "Settings.h"
#include "TagEntry.h"
#include "Version.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

enum Property {
    Heading,
    Program,
    ProgramVersion,
    Common,
    ReaderCount,
    Read,
    ShownTags,
    ShownUniqueTags,
    ReadTags,
    ReadUniqueTags
};

const InformationLayout layout{{"Vesmira", "Application", "Version", "Common", "Reader", "Read", "Shown - Tags",
                                "Shown - Unique Tags", "Read - Tags", "Read - Unique Tags"},
                               {Heading},
                               {Common, Read, Program}};

const QStringList columnTitles{"Reader ID", "Tag Type", "Read Count", "Read Rate", "Action", "State"};

} // namespace

RootItem::TagKey RootItem::uniqueKey(const TagEntry& tag)
{
    return {tag.tagType(), tag.tagId()};
}

RootItem::ReaderTagKey RootItem::perReaderKey(const TagEntry& tag)
{
    return {tag.reader()->readerSerial(), uniqueKey(tag)};
}

RootItem::RootItem(TreeItem* parent)
    : TreeItem(parent)
    , m_showsParsedIds(Settings::d->parseTagIds())
{
    prepareInformation(layout);
    connect(this, &TreeItem::inserted, this, &RootItem::itemInserted);
    connect(this, &TreeItem::aboutToBeRemoved, this, &RootItem::itemAboutToBeRemoved);

    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &RootItem::update);
    m_leavingTimer.setSingleShot(true);
    // A coarse timer may come a twentieth of its time late, and the tags must have left within a
    // second: this one comes when it is due, a little before the second is over.
    m_leavingTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_leavingTimer, &QTimer::timeout, this, [this] {
        gatherLeavingTags();
        removeLeavingTags();
    });
    scheduleTick();
}

RootItem::~RootItem()
{
    // A row leaves the deletion of its reader to the event loop, which has ended when the program exits.
    disconnect(); // whoever listens is being destroyed as well
    takeChildren({m_readers.cbegin(), m_readers.cend()});
    for (ReaderEntry* row : findChildren<ReaderEntry*>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::unique_ptr<Reader> reader(row->reader());
        delete row;
    }
}

ReaderEntry* RootItem::addReader(Reader* reader)
{
    removeReader(reader->readerId());

    auto* row = new ReaderEntry(this, reader);
    m_readers.insert(row->readerId(), row);
    appendChild(row);
    updateInformation();
    return row;
}

void RootItem::removeReader(const QString& readerId)
{
    ReaderEntry* row = m_readers.take(readerId);
    if (!row)
        return;

    // Reads keep coming until the row is deleted, and must not be counted or placed any more.
    row->reader()->disconnect(this);
    row->reader()->disconnect(row);
    row->clearTags();
    takeChildren({row});
    row->deleteLater();
    updateInformation();
}

void RootItem::removeOfflineReader()
{
    const QList<ReaderEntry*> rows = m_readers.values();
    for (const ReaderEntry* row : rows) {
        if (row->isOffline())
            removeReader(row->readerId());
    }
}

void RootItem::tagsLeave(qint64 withinMs)
{
    if (m_leavingTimer.isActive() && m_leavingDue.remainingTime() <= withinMs)
        return;
    // Taking them out takes a moment too.
    constexpr qint64 MarginMs = 20;
    m_leavingDue.setRemainingTime(withinMs);
    m_leavingTimer.start(int(qMax<qint64>(0, withinMs - MarginMs)));
    emit tagsLeaving(withinMs);
}

QVector<TreeItem*> RootItem::leavingTags() const
{
    QVector<TreeItem*> tags;
    for (const ReaderEntry* row : m_readers) {
        for (TagEntry* tag : row->leavingTags())
            tags << tag;
    }
    return tags;
}

void RootItem::gatherLeavingTags()
{
    QElapsedTimer now;
    now.start();
    for (ReaderEntry* row : qAsConst(m_readers))
        row->gatherLeavingTags(now);
}

// One pass under each reader and antenna serves all: each time that tags leave costs a view a
// layout of all its rows.
void RootItem::removeLeavingTags()
{
    m_leavingTimer.stop();
    m_leavingDue = QDeadlineTimer(QDeadlineTimer::Forever);
    announce(&TreeItem::beginPass);
    for (ReaderEntry* row : qAsConst(m_readers))
        row->removeLeavingTags();
    announce(&TreeItem::endPass);
}

QStringList RootItem::tagList() const
{
    QSet<QString> ids;
    for (const ReaderEntry* row : m_readers)
        ids += row->uniqueTagIds();
    return ids.values();
}

QStringList RootItem::tagListOfReader(const QString& readerId) const
{
    const ReaderEntry* row = m_readers.value(readerId);
    return row ? row->uniqueTagIds().values() : QStringList();
}

Reader* RootItem::getReader(const QString& readerId)
{
    const ReaderEntry* row = m_readers.value(readerId);
    return row ? row->reader() : nullptr;
}

// The counts are announced as they stand before the tick: tags that go during it are counted
// at the next one.
void RootItem::updateDynamicInfo(const QElapsedTimer& now)
{
    updateInformation();
    TreeItem::updateDynamicInfo(now);

    const bool scanning =
        std::any_of(m_readers.cbegin(), m_readers.cend(), std::mem_fn(&ReaderEntry::isInventoryRunning));
    const bool parseIds = Settings::d->parseTagIds();
    if (std::exchange(m_showsParsedIds, parseIds) != parseIds)
        emit tagIdsChanged();
    if (std::exchange(m_readSinceTick, false) || scanning)
        emit refreshed();
}

void RootItem::clearTags()
{
    for (ReadGroup& group : m_readGroups)
        m_disposal.empty(std::exchange(group.tagIds, {}));
    m_readGroups.clear();
    for (QSet<QString>& tagIds : m_readUniqueTagIds)
        m_disposal.empty(std::exchange(tagIds, {}));
    m_readUniqueTagIds.clear();
    m_readTagCount = 0;
    m_readUniqueTagCount = 0;
    updateInformation();
    // No tag is left, so the tags that are shown need not be counted down one by one.
    m_clearing = true;
    TreeItem::clearTags();
    m_clearing = false;
    m_disposal.empty(m_shownUniqueTags.take());
    m_disposal.empty(m_shownTags.take());
}

QVariant RootItem::data(int column, int role) const
{
    return role == Qt::DisplayRole && column >= 0 && column < ColumnCount ? columnTitles[column] : QVariant();
}

QString RootItem::informationValue(int row) const
{
    switch (row) {
    case ProgramVersion:
        return g_Vesmira_VersionString;
    case ReaderCount:
        return QString::number(m_readers.size());
    case ShownTags:
        return QString::number(m_shownTags.size());
    case ShownUniqueTags:
        return QString::number(m_shownUniqueTags.size());
    case ReadTags:
        return QString::number(m_readTagCount);
    case ReadUniqueTags:
        return QString::number(m_readUniqueTagCount);
    default:
        return {};
    }
}

void RootItem::update()
{
    updateDynamicInfo();
    scheduleTick();
}

void RootItem::scheduleTick()
{
    m_refreshTimer.start(int(qMin<quint32>(Settings::d->refreshRate(), std::numeric_limits<int>::max())));
}

void RootItem::countRead(const TagEvent& event, bool tagHasRow)
{
    m_readSinceTick = true;
    // The row was made when the tag was first read, and counted then: only clearing all tags lets
    // the root forget them, and the rows go with them.
    if (tagHasRow)
        return;
    QSet<QString>& readByReader = readGroup(event.readerId(), event.tagType()).tagIds;
    if (readByReader.contains(event.tagId()))
        return;
    readByReader.insert(event.tagId());
    ++m_readTagCount;

    QSet<QString>& readOfType = m_readUniqueTagIds[event.tagType()];
    const int knownBefore = readOfType.size();
    readOfType.insert(event.tagId());
    m_readUniqueTagCount += readOfType.size() - knownBefore;
}

RootItem::ReadGroup& RootItem::readGroup(const QString& readerId, const QString& tagType)
{
    for (ReadGroup& group : m_readGroups) {
        if (group.readerId == readerId && group.tagType == tagType)
            return group;
    }
    m_readGroups.push_back({readerId, tagType, {}});
    return m_readGroups.back();
}

void RootItem::itemInserted(TreeItem* t)
{
    if (const auto* tag = qobject_cast<TagEntry*>(t)) {
        m_shownUniqueTags.add(uniqueKey(*tag));
        m_shownTags.add(perReaderKey(*tag));
    }
}

void RootItem::itemAboutToBeRemoved(TreeItem* t)
{
    if (m_clearing)
        return;
    if (const auto* tag = qobject_cast<TagEntry*>(t)) {
        m_shownUniqueTags.remove(uniqueKey(*tag));
        m_shownTags.remove(perReaderKey(*tag));
    }
}

void RootItem::updateInformation()
{
    announceInformation(ProgramVersion, ReadUniqueTags);
}
