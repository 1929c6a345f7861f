#include "MessageLog.h"

#include "FormFonts.h"

#include <QHeaderView>
#include <QTableView>

namespace {

constexpr int CellPadding = 4;

} // namespace

MessageLog::MessageLog(QTableView* view, QStringList headers)
    : QAbstractTableModel(view)
    , m_view(view)
    , m_headers(std::move(headers))
    , m_throttle([this] { showNewRows(); })
{
    view->setModel(this);
    view->setFont(FormFonts::monospace(-1, view->font().family()));
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->horizontalHeader()->setStretchLastSection(true);

    const int rowHeight = view->fontMetrics().height() + CellPadding;
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(rowHeight);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
}

void MessageLog::add(Row row)
{
    m_rows.push_back(std::move(row));
    m_throttle.request();
}

void MessageLog::clear()
{
    m_throttle.cancel();
    beginResetModel();
    m_rows.clear();
    m_shownCount = 0;
    endResetModel();
    m_view->resizeColumnsToContents();
}

int MessageLog::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shownCount;
}

int MessageLog::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant MessageLog::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row& row = m_rows[positionOf(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row.cells.value(index.column());
    if (role == Qt::WhatsThisRole && index.column() == m_headers.size() - 1)
        return row.detail;
    return {};
}

QVariant MessageLog::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? m_headers.value(section) : QVariant();
}

// Whether a cell opens for editing is left to the view's edit triggers.
Qt::ItemFlags MessageLog::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool MessageLog::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    m_rows[positionOf(index.row())].cells[index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

void MessageLog::showNewRows()
{
    const int newCount = static_cast<int>(m_rows.size()) - m_shownCount;
    beginInsertRows({}, 0, newCount - 1);
    m_shownCount += newCount;
    endInsertRows();
    for (int row = 0; row < newCount; ++row)
        makeRoomFor(row);
}

void MessageLog::makeRoomFor(int row)
{
    for (int column = 0; column < m_headers.size(); ++column) {
        const QSize needed = m_view->sizeHintForIndex(index(row, column));
        if (needed.width() + CellPadding > m_view->columnWidth(column))
            m_view->setColumnWidth(column, needed.width() + CellPadding);
        if (needed.height() > m_view->verticalHeader()->defaultSectionSize())
            m_view->setRowHeight(row, qMax(needed.height(), m_view->rowHeight(row)));
    }
}
