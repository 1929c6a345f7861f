#include "TreeView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

TreeView::TreeView(QWidget* parent)
    : QTreeView(parent)
{
    header()->setStretchLastSection(true);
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
    // The region of a selection of many rows is made of the places of its first and last rows.
    const bool oneRowSelected = selectionMode() == SingleSelection || selectionMode() == NoSelection;
    if (!index.isValid() || !oneRowSelected || verticalScrollMode() != ScrollPerItem || viewport()->height() <= 0)
        return QTreeView::visualRect(index);
    const QModelIndex row = index.sibling(index.row(), 0);
    int y = 0;
    for (QModelIndex shown = indexAt({0, 0}); shown.isValid() && y < viewport()->height(); shown = indexBelow(shown)) {
        if (shown.sibling(shown.row(), 0) == row)
            return QTreeView::visualRect(index);
        y += rowHeight(shown);
    }
    return {};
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
    if (event->button() == Qt::LeftButton && !indexAt(event->pos()).isValid()) {
        emit clickedIntoFreeSpace();
        clearSelection();
    }
    QTreeView::mousePressEvent(event);
}
