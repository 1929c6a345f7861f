/*
 * Lays out the columns by their shares at each resize.
 */
#include "TableWidget.h"

#include <QHeaderView>

TableWidget::TableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    horizontalHeader()->setStretchLastSection(true);
}

void TableWidget::setColumnPercentWidth(int column, uchar percent)
{
    m_shares.set(column, percent, columnCount());
}

void TableWidget::resizeEvent(QResizeEvent* event)
{
    // Shares are taken of the whole width, but the columns must fit the viewport.
    m_shares.apply(horizontalHeader(), width(), viewport()->width());
    QTableWidget::resizeEvent(event);
}
