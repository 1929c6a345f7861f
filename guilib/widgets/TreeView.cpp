#include "TreeView.h"

#include <QHeaderView>
#include <QMouseEvent>

TreeView::TreeView(QWidget* parent)
    : QTreeView(parent)
{
    header()->setStretchLastSection(true);
}

void TreeView::setColumnPercentWidth(int column, uchar percent)
{
    m_shares.set(column, percent, header()->count());
}

void TreeView::resizeEvent(QResizeEvent* event)
{
    m_shares.apply(header(), width());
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
