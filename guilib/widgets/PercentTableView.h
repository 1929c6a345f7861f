#pragma once

#include <QTableView>

/// A table view that fills its whole area with cells of equal size.
class PercentTableView : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    void setModel(QAbstractItemModel* model) override;

protected slots:
    virtual void columnsChanged();
    virtual void rowsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
