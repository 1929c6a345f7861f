/*
 * Stores trace lines under running serial numbers and maps these to table rows. An appended line
 * waits in m_pending until the timer or a caller flushes; then it is inserted, and the oldest
 * lines go if there are too many. A line keeps its serial until a clear, and its place in m_lines
 * is that serial less m_firstSerial. In arrival order the row follows from the serial by
 * arithmetic. When sorted by a text column it is looked up in m_sorted, which must hold exactly
 * the stored serials in row order.
 */
#include "TraceRows.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Qt::Alignment CentredColumns[] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter,
                                            Qt::AlignLeft};

} // namespace

TraceRows::TraceRows(int maxRows, int removalStep, QObject* parent)
    : QAbstractTableModel(parent)
    , m_maxRows(static_cast<std::size_t>(maxRows))
    , m_removalStep(static_cast<std::size_t>(removalStep))
    , m_flushTimer(new QTimer(this))
{
    m_flushTimer->setSingleShot(true);
    // An interval of 0 fires as soon as the event loop is reached, so lines appended in one go
    // share one insertion.
    m_flushTimer->setInterval(0);
    connect(m_flushTimer, &QTimer::timeout, this, &TraceRows::flush);
}

void TraceRows::append(Line line)
{
    m_pending.push_back(std::move(line));
    if (!m_flushTimer->isActive())
        m_flushTimer->start();
}

void TraceRows::flush()
{
    // A direct call may come while the timer is still running, which would then fire for nothing.
    m_flushTimer->stop();
    // The list is emptied before the insertion, so a line appended by a slot meanwhile waits for
    // the next flush.
    insert(std::exchange(m_pending, {}));
    // With a limit of 100000 and a step of 1000, nothing goes at 100999 lines, and 1000 go at
    // 101000. After a larger burst more go, always back down to the limit.
    if (m_lines.size() >= m_maxRows + m_removalStep)
        removeOldest(m_lines.size() - m_maxRows);
}

void TraceRows::insert(std::vector<Line> lines)
{
    if (lines.empty())
        return;
    // Sorted by text, each line may belong to a different row, so each is announced by itself.
    if (!inArrivalOrder()) {
        for (Line& line : lines) {
            const quint64 serial = stored();
            // Placed as if it were there already, so that the comparison can read it.
            m_lines.push_back(std::move(line));
            const auto place = placeOf(serial);
            const int row = static_cast<int>(place - m_sorted.begin());
            beginInsertRows({}, row, row);
            m_sorted.insert(place, serial);
            endInsertRows();
        }
        return;
    }
    const int count = static_cast<int>(lines.size());
    // The rows are counted before the lines are added. With 10 rows, a burst of 3 takes rows 0 to
    // 2 when the newest are on top, else rows 10 to 12.
    const int first = newestFirst() ? 0 : rowCount();
    beginInsertRows({}, first, first + count - 1);
    for (Line& line : lines)
        m_lines.push_back(std::move(line));
    endInsertRows();
}

// The count must be at least 1 and at most the number of stored lines, or the announced range
// would not exist.
void TraceRows::removeOldest(std::size_t count)
{
    if (!inArrivalOrder()) {
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up while the line is still stored, since the search compares its text.
            const int row = rowOf(m_firstSerial);
            beginRemoveRows({}, row, row);
            m_sorted.erase(m_sorted.begin() + row);
            m_lines.pop_front();
            ++m_firstSerial;
            endRemoveRows();
        }
        return;
    }
    const int rows = static_cast<int>(count);
    const int first = newestFirst() ? rowCount() - rows : 0;
    beginRemoveRows({}, first, first + rows - 1);
    m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(count));
    // Rises by as much as the deque loses at its front, so the serials of the remaining lines
    // still find them.
    m_firstSerial += count;
    endRemoveRows();
}

// The sort column and order stay as they are; only the lines and their numbering start afresh.
void TraceRows::clear()
{
    beginResetModel();
    m_flushTimer->stop();
    m_pending.clear();
    m_lines.clear();
    m_sorted.clear();
    m_firstSerial = 0;
    endResetModel();
}

int TraceRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int TraceRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TraceRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Line& line = lineOf(serialAt(index.row()));
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line.cells[static_cast<std::size_t>(column)];
    case Qt::TextAlignmentRole:
        return static_cast<int>(CentredColumns[column] | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return line.background.style() == Qt::NoBrush ? QVariant() : QVariant(line.background);
    case Qt::ForegroundRole:
        return line.background.style() == Qt::NoBrush ? QVariant() : QVariant(QBrush(Qt::white));
    case Qt::DecorationRole:
        return (column == IndexColumn || column == MessageColumn) && !line.icon.isNull() ? QVariant(line.icon)
                                                                                         : QVariant();
    default:
        return {};
    }
}

QVariant TraceRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString labels[] = {tr("Index"), tr("Time"), tr("Class"), tr("Thread"), tr("Message")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return labels[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TraceRows::sort(int column, Qt::SortOrder order)
{
    // Insertions and removals keep the rows sorted, so there is nothing to do for the same order.
    if (column == m_sortColumn && order == m_order)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Selections and the current row hang on persistent indexes. Their serials are read under the
    // old order, because serialAt depends on the sort members, and are turned into rows again
    // under the new one.
    const QModelIndexList kept = persistentIndexList();
    std::vector<quint64> serials;
    serials.reserve(static_cast<std::size_t>(kept.size()));
    for (const QModelIndex& index : kept)
        serials.push_back(serialAt(index.row()));

    m_sortColumn = column;
    m_order = order;
    m_sorted.clear();
    if (!inArrivalOrder()) {
        m_sorted.resize(m_lines.size());
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            m_sorted[i] = m_firstSerial + i;
        std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](quint64 a, quint64 b) { return before(a, b); });
    }

    QModelIndexList moved;
    for (int i = 0; i < kept.size(); ++i)
        moved << index(rowOf(serials[static_cast<std::size_t>(i)]), kept[i].column());
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// With m_firstSerial at 1000 and three lines stored, row 0 shows serial 1002 when the newest are
// on top, else 1000.
quint64 TraceRows::serialAt(int row) const
{
    if (!inArrivalOrder())
        return m_sorted[static_cast<std::size_t>(row)];
    const quint64 age = static_cast<quint64>(row);
    return newestFirst() ? stored() - 1 - age : m_firstSerial + age;
}

// The inverse of serialAt. The binary search meets exactly this serial, because before() never
// treats two different serials as equal.
int TraceRows::rowOf(quint64 serial) const
{
    if (inArrivalOrder())
        return static_cast<int>(newestFirst() ? stored() - 1 - serial : serial - m_firstSerial);
    const auto place = std::lower_bound(m_sorted.begin(), m_sorted.end(), serial,
                                        [this](quint64 a, quint64 b) { return before(a, b); });
    return static_cast<int>(place - m_sorted.begin());
}

// Lines of equal text keep their arrival order, newest first when descending.
bool TraceRows::before(quint64 a, quint64 b) const
{
    // Compares character codes, not numbers: "10" comes before "9".
    const int compared = QString::compare(lineOf(a).cells[static_cast<std::size_t>(m_sortColumn)],
                                          lineOf(b).cells[static_cast<std::size_t>(m_sortColumn)]);
    if (compared != 0)
        return m_order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    return m_order == Qt::AscendingOrder ? a < b : a > b;
}

std::vector<quint64>::iterator TraceRows::placeOf(quint64 serial)
{
    return std::lower_bound(m_sorted.begin(), m_sorted.end(), serial,
                            [this](quint64 a, quint64 b) { return before(a, b); });
}
