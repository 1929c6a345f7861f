/*
 * Presents the rows below one root item to Qt as an item model and turns the items' own signals
 * into model notifications. An index carries its item as internal pointer, and the root is the
 * invalid index. Changes are announced range by range, except during a reset or once a pass has
 * removed so many ranges that one change of layout covers the rest. A row that is about to go
 * first hands the selection to its parent, so the selected pointer does not dangle.
 */
#include "TagTreeModel.h"

#include "ReaderEntry.h"
#include "RootItem.h"

namespace {

/// About as many as one change of layout costs.
constexpr int MaxSingleRemovals = 8;

// An item counts as part of its own subtree; a null item is in none.
bool isInSubtree(const TreeItem* item, const TreeItem* top)
{
    while (item && item != top)
        item = item->parent();
    return item != nullptr;
}

} // namespace

TagTreeModel::TagTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<RootItem>())
    , m_selected(m_root.get())
{
    const TreeItem* root = m_root.get();
    connect(root, &TreeItem::beginInsertRows, this, &TagTreeModel::itemBeginInsertRows);
    connect(root, &TreeItem::endInsertRows, this, &TagTreeModel::itemendInsertRows);
    connect(root, &TreeItem::beginRemoveRows, this, &TagTreeModel::itemBeginRemoveRows);
    connect(root, &TreeItem::endRemoveRows, this, &TagTreeModel::itemEndRemoveRows);
    connect(root, &TreeItem::requestToExpand, this, &TagTreeModel::itemRequestsToExpand);
    connect(root, &TreeItem::dataChanged, this, &TagTreeModel::itemDataChanged);
    connect(root, &TreeItem::aboutToBeRemoved, this, &TagTreeModel::itemAboutToBeRemoved);
    connect(root, &TreeItem::beginPass, this, &TagTreeModel::beginPass);
    connect(root, &TreeItem::endPass, this, &TagTreeModel::endPass);
}

TagTreeModel::~TagTreeModel() = default;

TreeItem* TagTreeModel::itemAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TreeItem*>(index.internalPointer()) : m_root.get();
}

QModelIndex TagTreeModel::indexOf(TreeItem* item, int column) const
{
    // A row without a parent has left the tree.
    return !item || item == m_root.get() || !item->parent() ? QModelIndex() : createIndex(item->row(), column, item);
}

// hasIndex() checks row and column against the counts, so child() is asked only for rows that
// exist.
QModelIndex TagTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column, itemAt(parent)->child(row)) : QModelIndex();
}

QModelIndex TagTreeModel::parent(const QModelIndex& index) const
{
    return indexOf(itemAt(index)->parent());
}

int TagTreeModel::rowCount(const QModelIndex& parent) const
{
    // The invalid index has column -1, so the root passes this test and reports its children.
    return parent.column() > 0 ? 0 : itemAt(parent)->childCount();
}

int TagTreeModel::columnCount(const QModelIndex&) const
{
    return TreeItem::ColumnCount;
}

QVariant TagTreeModel::data(const QModelIndex& index, int role) const
{
    return index.isValid() ? itemAt(index)->data(index.column(), role) : QVariant();
}

Qt::ItemFlags TagTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? rowFlags() : Qt::NoItemFlags;
}

QVariant TagTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal ? m_root->data(section, role) : QVariant();
}

void TagTreeModel::readerAttached(Reader* reader)
{
    // Widened first, since a view narrowed to another reader would not show the new row.
    restoreRootIndex();
    ReaderEntry* row = m_root->addReader(reader);
    emit expand(indexOf(row));
    emit setCurrentIndex(indexOf(row));
    select(row);
}

void TagTreeModel::clicked(const QModelIndex& index)
{
    select(itemAt(index));
}

void TagTreeModel::doubleClicked(const QModelIndex& index)
{
    TreeItem* item = itemAt(index);
    if (item->itemType() != TreeItem::ReaderRow)
        return;
    m_narrowedTo = item;
    emit setRootIndex(indexOf(item)); // only the first column has children, whichever was clicked
    emit itemSetRoot(item);
}

void TagTreeModel::clickedIntoFreeSpace()
{
    select(m_root.get());
}

void TagTreeModel::restoreRootIndex()
{
    m_narrowedTo = nullptr;
    emit setRootIndex({});
    emit restoredRootIndex();
}

// One reset costs the proxy and the view less than a removal under each reader and antenna, which
// makes both go through all their expanded rows.
void TagTreeModel::clearTags()
{
    // Kept for comparing addresses only: the row may be gone after the clear.
    const TreeItem* selectedBefore = m_selected;
    beginResetModel();
    m_resetting = true;
    m_root->clearTags();
    m_resetting = false;
    endResetModel();

    // A reset makes the view drop its root index, so the narrowing is set again, unless that
    // reader went too and itemAboutToBeRemoved() cleared it.
    if (m_narrowedTo)
        emit setRootIndex(indexOf(m_narrowedTo));
    // Otherwise the view keeps its own current row, which the keys may have moved.
    if (m_selected != selectedBefore)
        emit setCurrentIndex(indexOf(m_selected));
}

void TagTreeModel::itemBeginInsertRows(TreeItem* parent, int first, int last)
{
    if (!m_relayout && !m_resetting)
        beginInsertRows(indexOf(parent), first, last);
}

void TagTreeModel::itemendInsertRows()
{
    if (!m_relayout && !m_resetting)
        endInsertRows();
}

void TagTreeModel::itemBeginRemoveRows(TreeItem* parent, int first, int last)
{
    if (m_resetting)
        return;
    // With a limit of 8, the first eight removals of a pass see counts 0 to 7 and are announced
    // singly; the ninth sees 8 and opens the change of layout. Its rows are still in the tree
    // then, so their indexes can still be resolved.
    if (m_passDepth > 0 && m_removalsInPass++ == MaxSingleRemovals)
        beginRelayout();
    if (!m_relayout)
        beginRemoveRows(indexOf(parent), first, last);
}

void TagTreeModel::itemEndRemoveRows()
{
    // A change of layout opened by the matching begin is still open here, so no endRemoveRows()
    // goes out without its beginRemoveRows().
    if (!m_relayout && !m_resetting)
        endRemoveRows();
}

void TagTreeModel::itemRequestsToExpand(TreeItem* item)
{
    emit expand(indexOf(item));
}

void TagTreeModel::itemDataChanged(TreeItem* item, int leftCol, int rightCol)
{
    if (!m_relayout && !m_resetting)
        emit dataChanged(indexOf(item, leftCol), indexOf(item, rightCol));
}

void TagTreeModel::itemAboutToBeRemoved(TreeItem* item)
{
    if (item == m_narrowedTo)
        restoreRootIndex();
    // The selected row may lie deeper than the one that goes, and would vanish with it.
    if (!isInSubtree(m_selected, item))
        return;

    select(item->parent());
    if (m_relayout)
        m_relayout->selectionMoved = true;
    else if (!m_resetting) // the view is told when the reset is over
        emit setCurrentIndex(indexOf(m_selected));
}

void TagTreeModel::beginPass()
{
    ++m_passDepth;
}

void TagTreeModel::endPass()
{
    // Passes may nest; the outermost one settles the count and the layout.
    if (--m_passDepth > 0 || m_resetting)
        return;
    m_removalsInPass = 0;
    if (m_relayout)
        endRelayout();
}

void TagTreeModel::beginRelayout()
{
    // Emitted before the list is taken, because listeners may create persistent indexes in answer,
    // and those must be followed too.
    emit layoutAboutToBeChanged();
    m_relayout = Relayout{persistentIndexList(), {}};
    for (const QModelIndex& index : qAsConst(m_relayout->indexes))
        m_relayout->items.emplace_back(itemAt(index));
}

void TagTreeModel::endRelayout()
{
    const Relayout before = std::move(*m_relayout);
    // Cleared before layoutChanged(), so that changes made by its listeners are announced normally
    // again.
    m_relayout.reset();

    QModelIndexList after;
    // A deleted row's QPointer is null and yields an invalid index, which drops the persistent
    // one.
    for (int i = 0; i < before.indexes.size(); ++i)
        after << indexOf(before.items[i], before.indexes[i].column());
    changePersistentIndexList(before.indexes, after);
    emit layoutChanged();

    if (before.selectionMoved)
        emit setCurrentIndex(indexOf(m_selected));
}

void TagTreeModel::select(TreeItem* item)
{
    // Stored before the signal, so that listeners asking selectedItem() get the new row.
    m_selected = item;
    emit itemClicked(item);
}
