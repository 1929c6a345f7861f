#include "TagTreeProxy.h"

#include "ReaderEntry.h"
#include "RootItem.h"
#include "RowDisposal.h"
#include "TagEntry.h"
#include "TagTreeModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// Each insertion makes the model go through all persistent indexes, one for every expanded row,
// and so does a change of layout, but that also makes a list of them all.
constexpr int MaxSingleInserts = 16; // ranges of neighbours

bool comesInMasses(const TreeItem* item)
{
    return item->itemType() == TreeItem::TagRow || item->itemType() == TreeItem::InformationRow;
}

template <typename Row>
const Row& as(const TreeItem* item)
{
    return *static_cast<const Row*>(item);
}

} // namespace

TagTreeProxy::TagTreeProxy(TagTreeModel* model, QObject* parent)
    : QAbstractProxyModel(parent)
    , m_model(model)
{
    setSourceModel(model);
    connect(model, &TagTreeModel::rowsInserted, this, &TagTreeProxy::sourceRowsInserted);
    connect(model, &TagTreeModel::rowsAboutToBeRemoved, this, &TagTreeProxy::sourceRowsAboutToBeRemoved);
    connect(model, &TagTreeModel::dataChanged, this, &TagTreeProxy::sourceDataChanged);
    connect(model, &TagTreeModel::layoutAboutToBeChanged, this, &TagTreeProxy::sourceLayoutAboutToBeChanged);
    connect(model, &TagTreeModel::layoutChanged, this, &TagTreeProxy::sourceLayoutChanged);
    connect(model, &TagTreeModel::modelAboutToBeReset, this, &TagTreeProxy::sourceAboutToBeReset);
    connect(model, &TagTreeModel::modelReset, this, &TagTreeProxy::sourceReset);
    // During a change of layout the model removes rows without a word, but each of them still
    // says that it goes.
    connect(model->rootItem(), &TreeItem::aboutToBeRemoved, this, &TagTreeProxy::itemAboutToBeRemoved);

    connect(model->rootItem(), &RootItem::refreshed, this, &TagTreeProxy::followCounts);
    connect(model->rootItem(), &RootItem::tagIdsChanged, this, &TagTreeProxy::resortTree);
    connect(model->rootItem(), &RootItem::tagsLeaving, &m_pacing, &CatchUpPacing::scheduleLeaving);
    connect(&m_pacing, &CatchUpPacing::due, this, &TagTreeProxy::catchUp);
    // Thousands of lists take a while to free, and the view is waiting: they go after its layout.
    connect(&m_pacing, &CatchUpPacing::laidOut, this, [this] { m_placed.clear(); });
}

TagTreeProxy::~TagTreeProxy() = default;

TreeItem* TagTreeProxy::itemAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_model->rootItem();
    const Children* list = listOf(index);
    return index.row() < list->rows.size() ? list->rows[index.row()] : nullptr;
}

QModelIndex TagTreeProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    const TreeItem* item = proxyIndex.isValid() ? itemAt(proxyIndex) : nullptr;
    return item ? m_model->indexOf(const_cast<TreeItem*>(item), proxyIndex.column()) : QModelIndex();
}

QModelIndex TagTreeProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    return sourceIndex.isValid() ? indexOf(m_model->itemAt(sourceIndex), sourceIndex.column()) : QModelIndex();
}

QModelIndex TagTreeProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= TreeItem::ColumnCount || parent.column() > 0)
        return {};
    Children* children = childrenBelow(parent);
    if (!children || row >= children->rows.size() || !children->rows[row])
        return {};
    if (column == 0)
        children->prefetchAhead(row); // the view goes on with the next rows, most likely
    return createIndex(row, column, children);
}

QModelIndex TagTreeProxy::parent(const QModelIndex& child) const
{
    const Children* list = child.isValid() ? listOf(child) : nullptr;
    if (!list || !list->up)
        return {};
    const int row = parentRowOf(*list);
    return row < 0 ? QModelIndex() : createIndex(row, 0, list->up);
}

QModelIndex TagTreeProxy::sibling(int row, int column, const QModelIndex& index) const
{
    if (!index.isValid() || row < 0 || column < 0 || column >= TreeItem::ColumnCount)
        return {};
    Children* list = listOf(index);
    if (row >= list->rows.size() || !list->rows[row])
        return {};
    return createIndex(row, column, list);
}

int TagTreeProxy::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const Children* children = childrenBelow(parent);
    return children ? children->rows.size() : 0;
}

// The model makes all its rows at once.
bool TagTreeProxy::canFetchMore(const QModelIndex&) const
{
    return false;
}

int TagTreeProxy::columnCount(const QModelIndex&) const
{
    return TreeItem::ColumnCount;
}

// Asking for the rows would sort the children of every row that the view draws, although most
// of them are never expanded.
bool TagTreeProxy::hasChildren(const QModelIndex& parent) const
{
    const Children* list = parent.isValid() ? listOf(parent) : nullptr;
    if (parent.column() > 0 || (list && list->ofValues))
        return false;
    // So a row is answered without a look at the row itself, once it was seen to have children.
    const Children* own = list ? list->markBelow(parent.row()) : nullptr;
    if (own == Children::unlisted() || (own && !own->rows.isEmpty()))
        return true;
    const TreeItem* item = itemAt(parent);
    const bool has = item && item->childCount() > 0;
    if (has && list && !own) {
        // A row keeps a mark only while it has no list: a list made while the view did not ask, as
        // after a sort, takes its place here.
        Children* found = m_lists.find(item);
        list->setBelow(parent.row(), found ? found : Children::unlisted());
    }
    return has;
}

QVariant TagTreeProxy::data(const QModelIndex& index, int role) const
{
    const TreeItem* item = index.isValid() ? itemAt(index) : nullptr;
    return item ? item->data(index.column(), role) : QVariant();
}

// The values under an information row have no children of their own, and the view need not ask.
Qt::ItemFlags TagTreeProxy::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return TagTreeModel::rowFlags() | (listOf(index)->ofValues ? Qt::ItemNeverHasChildren : Qt::NoItemFlags);
}

QVariant TagTreeProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_model->headerData(section, orientation, role);
}

void TagTreeProxy::sort(int column, Qt::SortOrder order)
{
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    resortAll();
}

void TagTreeProxy::invalidate()
{
    resortAll();
}

void TagTreeProxy::expandSlot(const QModelIndex& index)
{
    const QModelIndex shown = mapFromSource(index);
    if (shown.isValid() || !index.isValid()) {
        emit expand(shown);
        return;
    }
    // Held back, or under a row that is. A new tag asks again for each row of information that it
    // is given.
    TreeItem* item = m_model->itemAt(index);
    if (!m_toExpand.isEmpty() && m_toExpand.last() == item)
        return;
    m_toExpand.append(item);
    scheduleCatchUp(item->itemType() == TreeItem::TagRow ? Pace::Rows : Pace::Information);
}

void TagTreeProxy::setCurrentIndexSlot(const QModelIndex& index)
{
    emit setCurrentIndex(mapFromSource(index));
}

void TagTreeProxy::setRootIndexSlot(const QModelIndex& index)
{
    emit setRootIndex(mapFromSource(index));
}

void TagTreeProxy::clickedSlot(const QModelIndex& index)
{
    emit clicked(mapToSource(index));
}

void TagTreeProxy::doubleClickedSlot(const QModelIndex& index)
{
    emit doubleClicked(mapToSource(index));
}

bool TagTreeProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return lessThan(m_model->itemAt(left), m_model->itemAt(right), left.column());
}

bool TagTreeProxy::lessThan(const TreeItem* a, const TreeItem* b, int column)
{
    const auto bothAre = [a, b](int type) { return a->itemType() == type && b->itemType() == type; };
    if (bothAre(TreeItem::ReaderRow))
        return as<ReaderEntry>(a).readerId() < as<ReaderEntry>(b).readerId();
    // The text that a tag row shows in the first column, without making a QVariant of it.
    if (column == TreeItem::IdColumn && bothAre(TreeItem::TagRow))
        return as<TagEntry>(a).visualTagId() < as<TagEntry>(b).visualTagId();
    if (column == TreeItem::ReadCountColumn && bothAre(TreeItem::TagRow))
        return as<TagEntry>(a).readCount() < as<TagEntry>(b).readCount();
    if (column == TreeItem::ReadRateColumn && bothAre(TreeItem::TagRow))
        return as<TagEntry>(a).readRate() < as<TagEntry>(b).readRate();
    return a->data(column, Qt::DisplayRole).toString() < b->data(column, Qt::DisplayRole).toString();
}

bool TagTreeProxy::comesBefore(const TreeItem* left, const TreeItem* right) const
{
    if (m_sortColumn < 0)
        return false;
    return m_sortOrder == Qt::AscendingOrder ? lessThan(left, right, m_sortColumn)
                                             : lessThan(right, left, m_sortColumn);
}

bool TagTreeProxy::standsBefore(const TreeItem* left, const TreeItem* right) const
{
    if (comesBefore(left, right))
        return true;
    return !comesBefore(right, left) && left->row() < right->row();
}

int TagTreeProxy::placeAmong(const QVector<TreeItem*>& rows, const TreeItem* item) const
{
    return int(std::upper_bound(rows.cbegin(), rows.cend(), item, shownOrder()) - rows.cbegin());
}

void TagTreeProxy::sortRows(QVector<TreeItem*>& rows) const
{
    if (m_sortColumn >= 0)
        std::stable_sort(rows.begin(), rows.end(), [this](auto* a, auto* b) { return comesBefore(a, b); });
}

TagTreeProxy::Children* TagTreeProxy::childrenOf(const TreeItem* parent) const
{
    if (Children* found = m_lists.find(parent))
        return found;
    // Rows come and go without a word while the model is reset or changes its layout.
    if (m_sourceInReset || m_sourceInRelayout)
        return nullptr;
    if (parent == m_model->rootItem())
        return makeChildren(parent, nullptr);
    Children* up = parent->parent() ? childrenOf(parent->parent()) : nullptr;
    const int row = up ? up->rowIn(parent) : -1;
    if (row < 0)
        return nullptr;
    // In the place of a mark that the row may have.
    Children* children = makeChildren(parent, up);
    if (!up->ofValues)
        up->setBelow(row, children);
    return children;
}

TagTreeProxy::Children* TagTreeProxy::childrenBelow(const QModelIndex& index) const
{
    Children* list = index.isValid() ? listOf(index) : nullptr;
    const TreeItem* item = itemAt(index);
    if (!item)
        return nullptr;
    const size_t depth = list ? size_t(list->depth) + 1 : 0;
    if (depth < m_recent.size() && m_recent[depth].first == item)
        return m_recent[depth].second;
    Children* children = list ? list->belowAt(index.row()) : nullptr;
    Q_ASSERT(!children || children->parent == item);
    if (!children) {
        children = m_lists.find(item);
        if (!children && !m_sourceInReset && !m_sourceInRelayout)
            children = makeChildren(item, list);
        if (children && list && !list->ofValues)
            list->setBelow(index.row(), children);
    }
    if (children && depth < m_recent.size())
        m_recent[depth] = {item, children};
    return children;
}

TagTreeProxy::Children* TagTreeProxy::makeChildren(const TreeItem* parent, Children* up) const
{
    const auto [entry, made] = m_children.try_emplace(parent);
    Children& children = entry->second;
    if (made)
        m_lists.insert(parent, &children);
    children.parent = parent;
    children.up = up;
    children.depth = up ? up->depth + 1 : 0;
    children.ofValues = parent->itemType() == TreeItem::InformationRow;
    children.rows.reserve(parent->childCount());
    for (int row = 0; row < parent->childCount(); ++row)
        children.rows.append(parent->child(row));
    sortRows(children.rows);
    return &children;
}

int TagTreeProxy::parentRowOf(const Children& children) const
{
    const QVector<TreeItem*>& above = children.up->rows;
    const int hint = children.parentRow;
    if (hint < 0 || hint >= above.size() || above[hint] != children.parent)
        children.parentRow = children.up->rowIn(children.parent);
    return children.parentRow;
}

QModelIndex TagTreeProxy::indexOf(const TreeItem* item, int column) const
{
    if (!item || item == m_model->rootItem() || !item->parent())
        return {};
    Children* children = childrenOf(item->parent());
    const int row = children ? children->rowIn(item) : -1;
    return row < 0 ? QModelIndex() : createIndex(row, column, children);
}

void TagTreeProxy::sourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    const TreeItem* parentItem = m_model->itemAt(parent);
    Children* children = m_lists.find(parentItem);
    if (!children)
        return; // its children are sorted when the view first looks into it
    for (int row = first; row <= last; ++row) {
        TreeItem* item = parentItem->child(row);
        if (comesInMasses(item)) {
            holdBack(parentItem, item);
            scheduleCatchUp(paceOfNew(item));
        } else {
            insertShown(parentItem, *children, item);
        }
    }
}

void TagTreeProxy::holdBack(const TreeItem* parent, TreeItem* item)
{
    QVector<TreeItem*>& list = m_heldBack[parent];
    // Thousands of tags may come under one row between two catch-ups, and the information of a tag
    // under each of tens of thousands.
    constexpr int TagsToBegin = 1024;
    if (list.isEmpty() && item->itemType() == TreeItem::TagRow)
        list.reserve(TagsToBegin);
    list.append(item);
}

void TagTreeProxy::sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    m_leaving.clear();
    const TreeItem* parentItem = m_model->itemAt(parent);
    Children* children = m_lists.find(parentItem);
    if (!children)
        forgetUnlistedChildren(parentItem);
    // In one pass over those held back: a reader's or antenna's tags all go in one range.
    const auto heldBack = m_heldBack.find(parentItem);
    if (heldBack != m_heldBack.end()) {
        QSet<const TreeItem*> leaving;
        leaving.reserve(last - first + 1);
        for (int row = first; row <= last; ++row)
            leaving.insert(parentItem->child(row));
        dropHeldBack(heldBack, leaving);
    }
    QVector<int> shownRows;
    for (int row = first; row <= last; ++row) {
        const TreeItem* item = parentItem->child(row);
        const int shown = children ? children->rowIn(item) : -1;
        if (shown >= 0)
            shownRows << shown;
    }

    // From the back, in ranges of neighbours, so that the rows still to go keep their numbers.
    const QModelIndex shownParent = shownRows.isEmpty() ? QModelIndex() : indexOf(parentItem);
    std::sort(shownRows.begin(), shownRows.end());
    while (!shownRows.isEmpty()) {
        const int lastRow = shownRows.takeLast();
        int firstRow = lastRow;
        for (; !shownRows.isEmpty() && shownRows.last() == firstRow - 1; --firstRow)
            shownRows.removeLast();
        beginRemoveRows(shownParent, firstRow, lastRow);
        children->removeRows(firstRow, lastRow - firstRow + 1);
        endRemoveRows();
    }
    // Only now: while they were still shown, the view may have looked into them.
    for (int row = first; row <= last; ++row)
        forgetSubtree(parentItem->child(row));
    disposeOfRetired();
}

void TagTreeProxy::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    const TreeItem* parentItem = m_model->itemAt(topLeft.parent());
    Children* found = m_lists.find(parentItem);
    if (!found || m_sourceInRelayout)
        return;
    Children& children = *found;
    const bool sortedColumnChanged = m_sortColumn >= topLeft.column() && m_sortColumn <= bottomRight.column();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        TreeItem* item = parentItem->child(row);
        if (children.rowIn(item) < 0)
            continue;
        if (sortedColumnChanged)
            moveIfOutOfOrder(parentItem, children, item);
        const int shown = children.rowIn(item);
        emit dataChanged(createIndex(shown, topLeft.column(), &children),
                         createIndex(shown, bottomRight.column(), &children));
    }
}

void TagTreeProxy::sourceLayoutAboutToBeChanged()
{
    if (!m_takenOutFirst)
        beginRelayout();
    m_sourceInRelayout = true;
    for (const TreeItem* item : std::exchange(m_leaving, {}))
        forgetLeaving(item);
}

void TagTreeProxy::sourceLayoutChanged()
{
    m_sourceInRelayout = false;
    // In one pass over each list: a tick may take thousands of rows away.
    for (auto heldBack = m_heldBack.begin(); heldBack != m_heldBack.end();)
        heldBack = dropHeldBack(heldBack, m_gone);
    if (m_takenOutFirst) {
        m_gone.clear();
    } else {
        for (auto& [parent, children] : m_children)
            takeInSilentChanges(parent, children);
        endRelayout();
    }
    disposeOfRetired();
}

// Until the model has begun to reset, the rows shown may still be asked for.
void TagTreeProxy::sourceAboutToBeReset()
{
    beginResetModel();
    m_sourceInReset = true;
}

void TagTreeProxy::sourceReset()
{
    // With every tag expanded there are two lists for each.
    m_lists.reset();
    m_model->rootItem()->disposal()->empty(std::exchange(m_children, {}));
    disposeOfRetired();
    m_recent = {};
    m_heldBack.clear();
    m_tagParents.clear();
    m_pacing.reset();
    m_leaving.clear();
    m_toExpandRoom = {};
    m_sourceInReset = false;
    endResetModel();
}

TagTreeProxy::HeldBack::iterator TagTreeProxy::dropHeldBack(HeldBack::iterator list,
                                                            const QSet<const TreeItem*>& leaving)
{
    list->erase(
        std::remove_if(list->begin(), list->end(), [&leaving](const TreeItem* item) { return leaving.contains(item); }),
        list->end());
    return list->isEmpty() ? m_heldBack.erase(list) : std::next(list);
}

void TagTreeProxy::itemAboutToBeRemoved(TreeItem* item)
{
    // Next the model either says which rows go, or changes its layout.
    if (!m_sourceInRelayout) {
        if (!m_sourceInReset)
            m_leaving << item;
        return;
    }
    forgetLeaving(item);
}

void TagTreeProxy::forgetLeaving(const TreeItem* item)
{
    const TreeItem* parentItem = item->parent();
    // Left as a gap, so that the rows behind keep their numbers until the change is over.
    if (Children* found = m_lists.find(parentItem)) {
        Children& children = *found;
        const int row = children.rowIn(item);
        if (row >= 0) {
            children.leaveGap(row);
            children.hasGaps = true;
        }
    } else {
        forgetUnlistedChildren(parentItem);
    }
    forgetSubtree(item);
}

void TagTreeProxy::forgetUnlistedChildren(const TreeItem* item)
{
    const Children* found = item ? m_lists.find(item->parent()) : nullptr;
    if (!found)
        return;
    const Children& list = *found;
    const int row = list.rowIn(item);
    if (row >= 0 && list.markBelow(row) == Children::unlisted())
        list.setBelow(row, nullptr);
}

void TagTreeProxy::insertShown(const TreeItem* parent, Children& children, TreeItem* item)
{
    const int row = placeAmong(children.rows, item);
    beginInsertRows(indexOf(parent), row, row);
    children.insertRows(row, &item, 1);
    endInsertRows();
}

void TagTreeProxy::forgetSubtree(const TreeItem* item)
{
    m_heldBack.remove(item);
    if (m_sourceInRelayout)
        m_gone.insert(item);
    if (!m_lists.erase(item))
        return;
    // Taken out whole, so that it stays where it is.
    m_retired.push_back(m_children.extract(item));
    const Children* children = &m_retired.back().mapped();
    for (auto& recent : m_recent) {
        if (recent.first == item)
            recent = {};
    }
    // Only a row that is shown has children of its own here.
    for (const TreeItem* child : qAsConst(children->rows)) {
        if (child)
            forgetSubtree(child);
    }
}

void TagTreeProxy::disposeOfRetired()
{
    if (!m_retired.empty())
        m_model->rootItem()->disposal()->empty(std::exchange(m_retired, {}));
}

void TagTreeProxy::takeInSilentChanges(const TreeItem* parent, Children& children)
{
    if (std::exchange(children.hasGaps, false)) {
        children.closeGaps();
    }
    const QVector<TreeItem*> heldBackList = m_heldBack.value(parent);
    if (parent->childCount() == children.rows.size() + heldBackList.size())
        return;

    const QSet<TreeItem*> heldBack(heldBackList.cbegin(), heldBackList.cend());
    for (int row = 0; row < parent->childCount(); ++row) {
        TreeItem* item = parent->child(row);
        if (children.rowIn(item) >= 0 || heldBack.contains(item))
            continue;
        if (comesInMasses(item)) {
            holdBack(parent, item);
            scheduleCatchUp(paceOfNew(item));
        } else {
            children.insertRows(placeAmong(children.rows, item), &item, 1);
        }
    }
}

void TagTreeProxy::moveIfOutOfOrder(const TreeItem* parent, Children& children, const TreeItem* item)
{
    const int row = children.rowIn(item);
    const bool early = row > 0 && standsBefore(item, children.rows[row - 1]);
    const bool late = row + 1 < children.rows.size() && standsBefore(children.rows[row + 1], item);
    if (!early && !late)
        return;

    const QList<QPersistentModelIndex> parents{indexOf(parent)};
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    TreeItem* moving = children.rows[row];
    Children* movingBelow = children.markBelow(row);
    children.removeRows(row, 1);
    const int to = placeAmong(children.rows, moving);
    children.insertRows(to, &moving, 1);
    children.setBelow(to, movingBelow);
    // Rows of one list differ in their indexes by their numbers alone, so each index moves to a
    // place that no other holds: the row's own waits behind the last row while the rows in between
    // move by one towards the place that it left, the nearest first.
    const int aside = children.rows.size();
    movePersistentRow(children, row, aside);
    const int step = to < row ? 1 : -1;
    for (int between = row; between != to; between -= step)
        movePersistentRow(children, between - step, between);
    movePersistentRow(children, aside, to);
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void TagTreeProxy::forgetPersistentRow(const Children& children, int row)
{
    for (int column = 0; column < TreeItem::ColumnCount; ++column)
        changePersistentIndex(createIndex(row, column, const_cast<Children*>(&children)), QModelIndex());
}

void TagTreeProxy::movePersistentRow(Children& children, int from, int to)
{
    for (int column = 0; column < TreeItem::ColumnCount; ++column)
        changePersistentIndex(createIndex(from, column, &children), createIndex(to, column, &children));
}

void TagTreeProxy::beginRelayout()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_relayoutIndexes = persistentIndexList();
    // Once the rows have moved, an index no longer tells which of them it stood for.
    m_relayoutRows.clear();
    m_relayoutRows.reserve(m_relayoutIndexes.size());
    for (const QModelIndex& index : qAsConst(m_relayoutIndexes))
        m_relayoutRows << itemAt(index);
}

void TagTreeProxy::endRelayout()
{
    // Every expanded row has a persistent index, so there may be hundreds of thousands; most of
    // them keep their places.
    QModelIndexList from;
    QModelIndexList to;
    for (int i = 0; i < m_relayoutIndexes.size(); ++i) {
        const QModelIndex& index = m_relayoutIndexes[i];
        const TreeItem* item = m_relayoutRows[i];
        const QModelIndex now = !item || m_gone.contains(item) ? QModelIndex() : indexOf(item, index.column());
        if (now != index) {
            from << index;
            to << now;
        }
    }
    changePersistentIndexList(from, to);
    m_relayoutIndexes.clear();
    m_relayoutRows.clear();
    m_gone.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool TagTreeProxy::placeHeldBack(bool newTagsOnly)
{
    HeldBack placing;
    if (newTagsOnly) {
        // Tens of thousands of lists of information may wait beside them.
        for (const TreeItem* parent : std::exchange(m_tagParents, {})) {
            const auto list = m_heldBack.find(parent);
            if (list != m_heldBack.end()) {
                placing.insert(parent, std::move(*list));
                m_heldBack.erase(list);
            }
        }
    } else {
        placing = std::exchange(m_heldBack, {});
        m_tagParents.clear();
    }
    if (placing.isEmpty())
        return false;

    // Each list is looked up once: there may be thousands.
    struct HeldBackList
    {
        const TreeItem* parent;
        Children* children;
        const QVector<TreeItem*>* rows;
    };
    std::vector<HeldBackList> lists;
    lists.reserve(size_t(placing.size()));
    // New rows that go between the same two rows shown make one range. Once there are too many to
    // insert one by one, where the others go is not needed.
    struct Range
    {
        const TreeItem* parent;
        Children* children;
        int row; // among the rows shown before
        QVector<TreeItem*> rows;
    };
    std::vector<Range> ranges;
    bool merge = false;
    for (auto heldBack = placing.begin(); heldBack != placing.end(); ++heldBack) {
        QVector<TreeItem*>& rows = *heldBack;
        std::sort(rows.begin(), rows.end(), shownOrder());
        Children* found = m_lists.find(heldBack.key());
        Q_ASSERT(found); // rows are held back only under a list
        Children& children = *found;
        lists.push_back({heldBack.key(), &children, &rows});
        for (auto item = rows.cbegin(); !merge && item != rows.cend(); ++item) {
            const int row = placeAmong(children.rows, *item);
            if (ranges.empty() || ranges.back().children != &children || ranges.back().row != row)
                ranges.push_back({heldBack.key(), &children, row, {}});
            ranges.back().rows << *item;
            merge = int(ranges.size()) > MaxSingleInserts;
        }
    }

    // A few ranges are inserted one by one, from the back, so that the places of the others
    // hold; more are merged in, in one change of layout. Either way the view lays its rows out
    // once, at the next turn of the event loop.
    if (!merge) {
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            Children& children = *range->children;
            beginInsertRows(indexOf(range->parent), range->row, range->row + range->rows.size() - 1);
            children.insertRows(range->row, range->rows.constData(), range->rows.size());
            endInsertRows();
        }
        return true;
    }

    // Naming tens of thousands of parents would cost more than it saves a view.
    constexpr int MaxParentsNamed = 64;
    QList<QPersistentModelIndex> parents;
    for (auto list = lists.cbegin(); lists.size() <= MaxParentsNamed && list != lists.cend(); ++list)
        parents << indexOf(list->parent);
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    for (const HeldBackList& list : lists) {
        Children& children = *list.children;
        QVector<TreeItem*> all = mergedRows(children.rows, *list.rows);
        followMerge(children, all);
        children.rows = std::move(all);
        children.rowsKnown = false;
    }
    m_placed = std::move(placing);
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
    return true;
}

QVector<TreeItem*> TagTreeProxy::mergedRows(const QVector<TreeItem*>& shown, const QVector<TreeItem*>& added) const
{
    QVector<TreeItem*> all;
    all.reserve(shown.size() + added.size());
    // A few new rows among many are each placed by a search, as a merge would place them: after
    // the rows that they equal. A merge compares every row, and each comparison looks at two rows
    // far apart in the memory.
    const bool search = double(added.size()) * std::log2(double(shown.size()) + 1) < double(shown.size());
    if (!search) {
        std::merge(shown.cbegin(), shown.cend(), added.cbegin(), added.cend(), std::back_inserter(all), shownOrder());
        return all;
    }
    auto from = shown.cbegin();
    for (TreeItem* item : added) {
        const auto place = std::upper_bound(from, shown.cend(), item, shownOrder());
        std::copy(from, place, std::back_inserter(all));
        all.append(item);
        from = place;
    }
    std::copy(from, shown.cend(), std::back_inserter(all));
    return all;
}

void TagTreeProxy::followMerge(Children& children, const QVector<TreeItem*>& merged)
{
    const QVector<TreeItem*>& before = children.rows;
    // A merge keeps the rows shown before in their order, so one walk over both lists finds where
    // each of them was. A search through every persistent index would cost more than the merge.
    // The rows only move towards the end, so from the back each goes to a place that no other row's
    // index holds.
    QVector<Children*> below(children.below.isEmpty() ? 0 : merged.size(), nullptr);
    int was = before.size() - 1;
    for (int row = merged.size() - 1; row >= 0 && was >= 0; --row) {
        if (merged[row] != before[was])
            continue; // a new row, without an index yet
        if (was != row)
            movePersistentRow(children, was, row);
        if (!below.isEmpty())
            below[row] = children.below[was];
        --was;
    }
    children.below = std::move(below);
}

void TagTreeProxy::resortAll()
{
    beginRelayout();
    m_heldBack.clear();
    m_tagParents.clear();
    for (auto& [parent, children] : m_children) {
        // In the model's order, so that equal rows stand as they came.
        children.rows.clear();
        children.below.clear();
        for (int row = 0; row < parent->childCount(); ++row)
            children.rows.append(parent->child(row));
        sortRows(children.rows);
        children.rowsKnown = false;
    }
    endRelayout();
}

void TagTreeProxy::followCounts()
{
    if (m_sortColumn == TreeItem::ReadCountColumn || m_sortColumn == TreeItem::ReadRateColumn)
        resortTree();
}

void TagTreeProxy::resortTree()
{
    m_resortDue = true;
    scheduleCatchUp(Pace::Rows);
}

TagTreeProxy::Pace TagTreeProxy::paceOfNew(const TreeItem* item)
{
    if (item->itemType() != TreeItem::TagRow)
        return Pace::Information;
    if (!m_tagParents.contains(item->parent()))
        m_tagParents.append(item->parent());
    return m_pacing.paceOfNewTag();
}

void TagTreeProxy::catchUp()
{
    const bool newTagsOnly = m_pacing.begin(!m_tagParents.isEmpty());
    const bool removed = removeLeavingTags();
    bool placed = true;
    // Counts, rates and states change without a word, but the texts of the first column do not:
    // they begin with the key of the row.
    if (std::exchange(m_resortDue, false) || m_sortColumn > TreeItem::IdColumn)
        resortAll();
    else
        placed = placeHeldBack(newTagsOnly);
    if (m_heldBack.isEmpty())
        m_pacing.placedAll();
    else if (newTagsOnly)
        m_pacing.informationLeftWaiting();

    // A row that is still not shown has left the tree, unless rows still wait. The list keeps its
    // room for the next time: thousands of new rows ask at each catch-up, and a list that grows
    // to that takes many blocks, each one larger.
    QVector<QPointer<TreeItem>> expanding = std::exchange(m_toExpand, std::move(m_toExpandRoom));
    for (const QPointer<TreeItem>& item : qAsConst(expanding)) {
        const QModelIndex shown = indexOf(item);
        if (shown.isValid())
            emit expand(shown);
        else if (item && !m_heldBack.isEmpty())
            m_toExpand << item;
    }
    expanding.clear();
    m_toExpandRoom = std::move(expanding);
    if (placed || removed)
        m_pacing.end(); // else the view has nothing new to lay out, and the cost would say nothing of the next time
}

bool TagTreeProxy::removeLeavingTags()
{
    RootItem* root = m_model->rootItem();
    root->gatherLeavingTags();
    const QVector<TreeItem*> leaving = root->leavingTags();
    if (leaving.isEmpty())
        return false;
    retire(leaving);
    m_takenOutFirst = true;
    root->removeLeavingTags();
    m_takenOutFirst = false;
    return true;
}

void TagTreeProxy::retire(const QVector<TreeItem*>& leaving)
{
    std::vector<LeavingRows> lists; // a reader's own and its antennas'
    for (TreeItem* item : leaving) {
        Children* children = m_lists.find(item->parent());
        const int row = children ? children->rowIn(item) : -1;
        if (row < 0)
            continue; // held back, or under a row that nobody has looked into
        auto list = std::find_if(lists.begin(), lists.end(),
                                 [children](const LeavingRows& l) { return l.children == children; });
        if (list == lists.end())
            list = lists.insert(lists.end(), {item->parent(), children, {}, {}});
        list->rows << row;
        list->items << item;
    }
    bool together = true;
    for (LeavingRows& list : lists) {
        std::sort(list.rows.begin(), list.rows.end());
        together = together && list.rows.last() - list.rows.first() + 1 == list.rows.size();
    }
    if (lists.empty())
        return;
    if (m_letGo && retireQuietly(lists)) {
        disposeOfRetired();
        return;
    }

    // Behind the rows that stay, in one change of layout, so that one removal takes them under each row.
    if (!together) {
        beginRelayout();
        for (LeavingRows& list : lists) {
            list.children->moveToEnd(list.rows);
            const int first = list.children->rows.size() - list.rows.size();
            for (int i = 0; i < list.rows.size(); ++i)
                list.rows[i] = first + i;
        }
        endRelayout();
    }
    for (const LeavingRows& list : lists) {
        beginRemoveRows(indexOf(list.parent), list.rows.first(), list.rows.last());
        list.children->removeRows(list.rows.first(), list.rows.size());
        endRemoveRows();
        // Only now: while they were still shown, the view may have looked into them.
        for (const TreeItem* item : list.items)
            forgetSubtree(item);
    }
    disposeOfRetired();
}

// For each removal Qt goes through every persistent index and up the rows above it, and the view
// goes through every row that it keeps expanded at its next layout: at 100,000 tags, 200,000
// indexes, those of every tag and of its frequency row. This change of layout looks only at the
// cells of the rows that leave, of the rows under them and of the rows behind them, once the view
// has let go of the leaving rows.
bool TagTreeProxy::retireQuietly(const std::vector<LeavingRows>& lists)
{
    QModelIndexList rows;
    QSet<const Children*> goneLists;
    for (const LeavingRows& list : lists) {
        for (int row : list.rows) {
            rows << createIndex(row, 0, list.children);
            collectSubtree(list.children->rows[row], rows, goneLists);
        }
    }
    if (!m_letGo(rows))
        return false;

    QList<QPersistentModelIndex> parents;
    for (const LeavingRows& list : lists)
        parents << indexOf(list.parent);
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    // The cells of the leaving rows, of the rows under them and of the rows behind them are looked
    // up one by one: a list of all the persistent indexes would cost several times as much. From
    // the front, each row behind moves up by the number of rows that leave before it, to a place
    // whose index has moved or gone before.
    for (const Children* gone : qAsConst(goneLists)) {
        for (int row = 0; row < gone->rows.size(); ++row)
            forgetPersistentRow(*gone, row);
    }
    for (const LeavingRows& list : lists) {
        Children& children = *list.children;
        int leavingBefore = 0;
        for (int row = list.rows.first(); row < children.rows.size(); ++row) {
            if (leavingBefore < list.rows.size() && list.rows[leavingBefore] == row) {
                ++leavingBefore;
                forgetPersistentRow(children, row);
            } else {
                movePersistentRow(children, row, row - leavingBefore);
            }
        }
    }
    for (const LeavingRows& list : lists) {
        list.children->removeRows(list.rows);
        for (const TreeItem* item : list.items)
            forgetSubtree(item);
    }
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
    return true;
}

void TagTreeProxy::collectSubtree(const TreeItem* item, QModelIndexList& rows, QSet<const Children*>& lists) const
{
    Children* children = m_lists.find(item);
    if (!children)
        return; // nobody has looked into it, so no index points below it
    lists.insert(children);
    for (int row = 0; row < children->rows.size(); ++row) {
        const TreeItem* child = children->rows[row];
        if (!child)
            continue;
        // Values never have children, so the view keeps nothing of them.
        if (!children->ofValues)
            rows << createIndex(row, 0, children);
        collectSubtree(child, rows, lists);
    }
}
