#include "TreeView.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>

#include <utility>

TreeView::TreeView(QWidget* parent)
    : QTreeView(parent)
{
    header()->setStretchLastSection(true);
    m_layoutDueEnds.setSingleShot(true);
    m_layoutDueEnds.setInterval(0);
    connect(&m_layoutDueEnds, &QTimer::timeout, this, [this] { m_layoutDue = false; });
}

void TreeView::setModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : std::exchange(m_modelConnections, {}))
        disconnect(connection);
    QTreeView::setModel(model);
    noteLayoutDue();
    if (!model)
        return;
    using Model = QAbstractItemModel;
    m_modelConnections = {
        connect(model, &Model::rowsInserted, this, &TreeView::noteLayoutDue),
        connect(model, &Model::rowsRemoved, this, &TreeView::noteLayoutDue),
        connect(model, &Model::rowsMoved, this, &TreeView::noteLayoutDue),
        connect(model, &Model::columnsInserted, this, &TreeView::noteLayoutDue),
        connect(model, &Model::columnsRemoved, this, &TreeView::noteLayoutDue),
        connect(model, &Model::columnsMoved, this, &TreeView::noteLayoutDue),
        connect(model, &Model::layoutChanged, this, &TreeView::noteLayoutDue),
        connect(model, &Model::modelReset, this, &TreeView::noteLayoutDue),
    };
}

bool TreeView::letGoOfRows(const QModelIndexList& rows)
{
    // Qt scrolls a pressed row into view a moment after the press, once no double click can
    // follow, and forgetting that a row is expanded calls that off.
    constexpr int ScrollAfterPressMs = 100;
    if (!model() ||
        (m_sincePress.isValid() && m_sincePress.elapsed() < QApplication::doubleClickInterval() + ScrollAfterPressMs))
        return false;
    // The current row, the row shown as the root, the parents of the selected rows, and the rows
    // above them: a few, where thousands of rows may leave. The selected rows themselves are
    // looked for in their ranges.
    QSet<QModelIndex> kept;
    const auto keep = [&kept](QModelIndex index) {
        for (; index.isValid(); index = index.parent())
            kept.insert(index.sibling(index.row(), 0));
    };
    keep(currentIndex());
    keep(rootIndex());
    QItemSelection selection;
    QModelIndexList selectedUnder;
    if (selectionModel())
        selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : qAsConst(selection)) {
        keep(range.parent());
        selectedUnder << range.parent();
    }
    for (const QModelIndex& row : rows) {
        if (kept.contains(row))
            return false;
        for (int i = 0; i < selection.size(); ++i) {
            const QItemSelectionRange& range = selection[i];
            if (range.top() <= row.row() && row.row() <= range.bottom() && row.parent() == selectedUnder[i])
                return false;
        }
    }
    // While a layout is due, Qt only forgets the row, if it was expanded, and says so with
    // collapsed(); else it would take the row's children out of the rows laid out, one row at a
    // time.
    scheduleDelayedItemsLayout();
    noteLayoutDue();
    for (const QModelIndex& row : rows)
        collapse(row);
    return true;
}

void TreeView::setRootIndex(const QModelIndex& index)
{
    QTreeView::setRootIndex(index);
    noteLayoutDue();
}

void TreeView::doItemsLayout()
{
    m_layoutDue = false;
    QTreeView::doItemsLayout();
}

void TreeView::noteLayoutDue()
{
    m_layoutDue = true;
    if (!m_layoutDueEnds.isActive())
        m_layoutDueEnds.start();
}

void TreeView::setColumnPercentWidth(int column, uchar percent)
{
    m_shares.set(column, percent, header()->count());
}

void TreeView::setColumnMinimumWidth(int column, int width)
{
    m_shares.setMinimumWidth(column, width);
    updateGeometry();
}

QSize TreeView::sizeHint() const
{
    const int width = m_shares.totalMinimumWidth() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return QTreeView::sizeHint().expandedTo({width, 0});
}

QRect TreeView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || !placesOnlyRowsOnScreen() || isOnScreen(index))
        return QTreeView::visualRect(index);
    return {};
}

bool TreeView::placesOnlyRowsOnScreen() const
{
    // The region of a selection of many rows is made of the places of its first and last rows.
    const bool oneRowSelected = selectionMode() == SingleSelection || selectionMode() == NoSelection;
    return oneRowSelected && verticalScrollMode() == ScrollPerItem && viewport()->height() > 0;
}

bool TreeView::isOnScreen(const QModelIndex& index) const
{
    const auto rowOf = [](const QModelIndex& cell) { return cell.sibling(cell.row(), 0); };
    const QModelIndex row = rowOf(index);
    const QModelIndex top = rowOf(indexAt({0, 0}));
    if (!top.isValid() || top == row)
        return top.isValid();
    // Upwards from the bottom, where rows fill the screen: Qt finds the first row of all, when it
    // is at the top, only by a search through all the others.
    QModelIndex shown = indexAt({0, viewport()->height() - 1});
    if (shown.isValid()) {
        for (; shown.isValid() && rowOf(shown) != top; shown = indexAbove(shown)) {
            if (rowOf(shown) == row)
                return true;
        }
        return false;
    }
    for (shown = indexBelow(top); shown.isValid(); shown = indexBelow(shown)) {
        if (rowOf(shown) == row)
            return true;
    }
    return false;
}

void TreeView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    const bool oneRow =
        topLeft.isValid() && topLeft.row() == bottomRight.row() && topLeft.parent() == bottomRight.parent();
    if (oneRow && !m_layoutDue && state() != EditingState && placesOnlyRowsOnScreen() && !isOnScreen(topLeft))
        return;
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

int TreeView::verticalOffset() const
{
    if (verticalScrollMode() != ScrollPerItem || !model())
        return QTreeView::verticalOffset();
    return verticalScrollBar()->value() * qMax(1, sizeHintForRow(0));
}

void TreeView::resizeEvent(QResizeEvent* event)
{
    m_shares.apply(header(), width(), viewport()->width());
    QTreeView::resizeEvent(event);
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_sincePress.start();
    if (event->button() == Qt::LeftButton && !indexAt(event->pos()).isValid()) {
        emit clickedIntoFreeSpace();
        clearSelection();
    }
    QTreeView::mousePressEvent(event);
}
