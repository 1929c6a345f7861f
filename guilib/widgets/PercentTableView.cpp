/*
 * Divides the view's width and height equally among its columns and rows, at each resize and when
 * the model gains or loses some.
 */
#include "PercentTableView.h"

#include <QHeaderView>

namespace {

void divideEqually(QHeaderView* header, int length)
{
    // With no sections the loop does not run, so nothing is divided by zero. The division rounds
    // down: 100 pixels for 3 sections give 33 each.
    const int count = header->count();
    for (int section = 0; section < count; ++section)
        header->resizeSection(section, length / count);
}

} // namespace

void PercentTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (!model)
        return;
    // Unique, so that setting the same model again does not connect it twice.
    for (const auto signal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model, signal, this, &PercentTableView::columnsChanged, Qt::UniqueConnection);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &PercentTableView::rowsChanged, Qt::UniqueConnection);
}

void PercentTableView::columnsChanged()
{
    divideEqually(horizontalHeader(), width());
}

void PercentTableView::rowsChanged()
{
    divideEqually(verticalHeader(), height());
}

void PercentTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    columnsChanged();
    rowsChanged();
}
