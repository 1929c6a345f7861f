#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QIcon>
#include <QTimer>

#include <array>
#include <deque>
#include <vector>

/// The rows of the trace table: the newest lines, up to a limit, each at a fixed cost however many
/// are kept. They stand newest first in arrival order and can be sorted by any column. The views of
/// Qt pay for every change in proportion to the rows, so lines are added in bursts, once the event
/// loop is reached, and the oldest go a thousand at a time.
class TraceRows : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 5;
    static constexpr int IndexColumn = 0;
    static constexpr int MessageColumn = 4;

    struct Line
    {
        std::array<QString, ColumnCount> cells;
        QBrush background; // none for the view's own colours
        QIcon icon;        // on the index and the message
    };

    /// The removal step is the number of lines beyond the limit that are kept until they go together.
    TraceRows(int maxRows, int removalStep, QObject* parent = nullptr);

    /// Adds the newest line when the event loop is next reached, or at a flush.
    void append(Line line);
    /// Shows the lines that have come, and lets the oldest go once they are a step beyond the limit.
    void flush();
    void clear();
    /// How many lines came since the last clear, those let go and those not yet shown included.
    quint64 linesSeen() const { return stored() + m_pending.size(); }
    /// In arrival order, newest first, whatever the sorting.
    const Line& newest(int age) const { return m_lines[m_lines.size() - 1 - static_cast<std::size_t>(age)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    /// Whether a row shows the line of that serial number; rows stand in arrival order unless sorted
    /// by a column other than the index.
    bool inArrivalOrder() const { return m_sortColumn < 0 || m_sortColumn == IndexColumn; }
    bool newestFirst() const { return m_sortColumn < 0 || m_order == Qt::DescendingOrder; }
    quint64 stored() const { return m_firstSerial + m_lines.size(); }
    void insert(std::vector<Line> lines);
    void removeOldest(std::size_t count);
    quint64 serialAt(int row) const;
    int rowOf(quint64 serial) const;
    const Line& lineOf(quint64 serial) const { return m_lines[static_cast<std::size_t>(serial - m_firstSerial)]; }
    bool before(quint64 a, quint64 b) const;
    std::vector<quint64>::iterator placeOf(quint64 serial);

    const std::size_t m_maxRows;
    const std::size_t m_removalStep;
    std::deque<Line> m_lines; // oldest first
    quint64 m_firstSerial = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::DescendingOrder;
    std::vector<quint64> m_sorted; // serials in row order, while sorted by a column of text
    std::vector<Line> m_pending;
    QTimer* m_flushTimer;
};
