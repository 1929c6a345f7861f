#include "TagTreeProxy.h"

#include "ReaderEntry.h"
#include "RootItem.h"
#include "TagEntry.h"
#include "TagTreeModel.h"

#include <QElapsedTimer>

#include <algorithm>

#include <utility>

namespace {

// The wait before catching up grows with what the last time cost, so that a large tree that keeps
// changing still leaves most of the time to the reads and to the user.
constexpr qint64 MinWaitMs = 40;
constexpr qint64 MaxWaitMs = 1500;
constexpr qint64 WaitPerCost = 8;
// Each row put in its place makes the view go through all its expanded rows; above this many, one
// sort of the whole tree costs less.
constexpr int MaxPlacedRows = 8;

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
    : QSortFilterProxyModel(parent)
    , m_model(model)
{
    // Connected before setSourceModel, to see new rows before the base class does.
    connect(model, &TagTreeModel::rowsInserted, this, &TagTreeProxy::holdBack);
    setSourceModel(model);
    connect(model, &TagTreeModel::modelAboutToBeReset, this, [this] { m_heldBack.clear(); });
    setDynamicSortFilter(true);

    connect(model->rootItem(), &RootItem::refreshed, this, &TagTreeProxy::followCounts);
    connect(model->rootItem(), &RootItem::tagIdsChanged, this, &TagTreeProxy::resortTree);
    m_catchUpTimer.setSingleShot(true);
    m_catchUpTimer.setInterval(MinWaitMs);
    connect(&m_catchUpTimer, &QTimer::timeout, this, &TagTreeProxy::catchUp);
}

TreeItem* TagTreeProxy::itemAt(const QModelIndex& index) const
{
    return m_model->itemAt(mapToSource(index));
}

void TagTreeProxy::expandSlot(const QModelIndex& index)
{
    if (m_heldBack.isEmpty())
        emit expand(mapFromSource(index));
    else
        m_toExpand.append(m_model->itemAt(index));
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
    const TreeItem* a = m_model->itemAt(left);
    const TreeItem* b = m_model->itemAt(right);
    const auto bothAre = [a, b](int type) { return a->itemType() == type && b->itemType() == type; };
    const int column = left.column();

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

// The base class would map and sort the children of every row that the view draws, and then keep
// them in order as they come, although most of those rows are never expanded.
bool TagTreeProxy::hasChildren(const QModelIndex& parent) const
{
    const QModelIndex source = mapToSource(parent);
    return (!parent.isValid() || source.isValid()) && m_model->hasChildren(source);
}

bool TagTreeProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_heldBack.isEmpty())
        return true;
    const TreeItem* item = m_model->itemAt(sourceParent)->child(sourceRow);
    return !(m_heldBack.contains(item) && comesInMasses(item));
}

void TagTreeProxy::holdBack(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const TreeItem* item = m_model->itemAt(parent)->child(row);
        if (comesInMasses(item)) {
            m_heldBack.insert(item, item->parent());
            scheduleCatchUp();
        }
    }
}

void TagTreeProxy::followCounts()
{
    if (sortColumn() == TreeItem::ReadCountColumn || sortColumn() == TreeItem::ReadRateColumn)
        resortTree();
}

void TagTreeProxy::resortTree()
{
    m_resortDue = true;
    scheduleCatchUp();
}

void TagTreeProxy::scheduleCatchUp()
{
    if (!m_catchUpTimer.isActive())
        m_catchUpTimer.start();
}

void TagTreeProxy::catchUp()
{
    QElapsedTimer cost;
    cost.start();

    // Rows under a row that was held back as well come with it.
    const auto placed = std::count_if(m_heldBack.cbegin(), m_heldBack.cend(),
                                      [this](const TreeItem* parent) { return !m_heldBack.contains(parent); });
    m_heldBack.clear();
    // Counts, rates and states change without a word, but the texts of the first column do not:
    // they begin with the key of the row.
    if (std::exchange(m_resortDue, false) || sortColumn() > TreeItem::IdColumn || placed > MaxPlacedRows)
        invalidate();
    else
        invalidateFilter(); // inserts each row that it now accepts where the order puts it
    // The view has a full layout pending now, so it only notes what is to be expanded.
    for (const QPointer<TreeItem>& item : std::exchange(m_toExpand, {})) {
        if (item)
            expandSlot(m_model->indexOf(item));
    }

    m_catchUpTimer.setInterval(int(qBound(MinWaitMs, cost.elapsed() * WaitPerCost, MaxWaitMs)));
}
