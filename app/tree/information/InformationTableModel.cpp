#include "InformationTableModel.h"

#include "TreeItem.h"

namespace {

constexpr int HeadingRow = 0; // every property table opens with one

} // namespace

InformationTableModel::InformationTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    connect(this, &InformationTableModel::aboutToReset, this, &InformationTableModel::beginResetModel);
    connect(this, &InformationTableModel::reset, this, &InformationTableModel::endResetModel);
}

int InformationTableModel::rowCount(const QModelIndex& parent) const
{
    return m_item && !parent.isValid() ? m_item->informationRowCount() : 0;
}

int InformationTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TreeItem::InformationColumnCount;
}

QVariant InformationTableModel::data(const QModelIndex& index, int role) const
{
    return m_item && index.isValid() ? m_item->information(index.row(), index.column(), role) : QVariant();
}

QVariant InformationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    return QStringList{"Property", "Value"}.value(section, "NULL");
}

void InformationTableModel::setInformationItem(const TreeItem* t)
{
    if (m_item)
        m_item->disconnect(this);
    emit aboutToReset();
    m_item = nullptr;
    emit reset();

    const int rows = t->informationRowCount();
    if (rows > 0)
        beginInsertRows({}, 0, rows - 1);
    m_item = t;
    if (rows > 0)
        endInsertRows();

    connect(t, &TreeItem::informationChanged, this, &InformationTableModel::itemInformationChanged);
    connect(t, &TreeItem::informationBeginInsertRow, this, &InformationTableModel::itemInformationBeginInsertRow);
    connect(t, &TreeItem::informationEndInsertRow, this, &InformationTableModel::itemInformationEndInsertRow);
}

// Cell by cell: a view repaints all it shows for a range of cells, and a table of counts changes
// with every tick. The heading comes along, as it did with the whole table: its fill follows the
// reader's state, which is not announced on its own.
void InformationTableModel::itemInformationChanged(int first, int last)
{
    if (first >= rowCount() || last >= rowCount())
        return;
    for (int row = first; row <= last; ++row)
        emit dataChanged(index(row, TreeItem::ValueColumn), index(row, TreeItem::ValueColumn));
    if (first > HeadingRow)
        emit dataChanged(index(HeadingRow, TreeItem::NameColumn), index(HeadingRow, TreeItem::NameColumn));
}

void InformationTableModel::itemInformationBeginInsertRow(int index)
{
    beginInsertRows({}, index, index);
}

void InformationTableModel::itemInformationEndInsertRow()
{
    endInsertRows();
}
