#pragma once

#include "RedrawThrottle.h"

#include <QAbstractTableModel>

#include <vector>

class QTableView;

/// A log in a table view, newest row on top. Rows reach the view in batches and only they are
/// measured, so a message costs the same however long the log is.
class MessageLog : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        QStringList cells;
        QString detail; ///< the "What's This?" text of the last cell
    };

    /// The log becomes a child of the view.
    MessageLog(QTableView* view, QStringList headers);

    void add(Row row);
    void clear();
    /// Shows what has been added, without waiting for the next batch.
    void flush() { m_throttle.flush(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void showNewRows();
    void makeRoomFor(int row);
    int positionOf(int row) const { return m_shownCount - 1 - row; }

    QTableView* m_view;
    const QStringList m_headers;
    std::vector<Row> m_rows; // oldest first
    int m_shownCount = 0;
    RedrawThrottle m_throttle;
};
