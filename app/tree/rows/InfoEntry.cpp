/*
 * Holds a key and value for display in the tree, with children of the same kind. Children stand
 * both in the tree's child list and in m_childrenByKey, through which they are found and updated,
 * so adding and removing must change both. Property table requests go up to the parent.
 */
#include "InfoEntry.h"

#include "RowStyle.h"

InfoEntry::InfoEntry(TreeItem* parent, const QString& key, const QVariant& value)
    : TreeItem(parent)
    , m_key(key)
    , m_value(value)
{
}

// Only this constructor sets ProgressBarRow, on which the placing of the value in displayText()
// depends.
InfoEntry::InfoEntry(TreeItem* parent, const QString& key, const QVariant& value, int min, int max, const QString& text)
    : TreeItem(parent)
    , m_key(key)
    , m_value(value)
    , m_displayType(ProgressBarRow)
    , m_barMin(min)
    , m_barMax(max)
    , m_barText(text)
{
}

InfoEntry::~InfoEntry()
{
    // Sent while the object is still an InfoEntry; in the base destructor its key and value would
    // be gone.
    emit aboutToBeRemoved(this);
}

void InfoEntry::setChildValue(const QString& key, const QVariant& value)
{
    // An unknown key is ignored and creates no child.
    if (InfoEntry* child = m_childrenByKey.value(key))
        child->setValue(value);
}

void InfoEntry::addChild(const QString& key, const QVariant& value)
{
    if (!hasChild(key))
        adopt(new InfoEntry(this, key, value));
}

void InfoEntry::addChild(const QString& key, const QVariant& value, int min, int max, const QString& text)
{
    if (!hasChild(key))
        adopt(new InfoEntry(this, key, value, min, max, text));
}

void InfoEntry::removeChild(const QString& key)
{
    // take() drops the index entry before the row is deleted, so no pointer to a deleted child
    // stays behind. An unknown key gives null and changes nothing.
    if (InfoEntry* child = m_childrenByKey.take(key))
        deleteChildren({child});
}

void InfoEntry::removeAllChildren()
{
    m_childrenByKey.clear();
    deleteAllChildren();
}

QVariant InfoEntry::data(int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(column);
    case Qt::DecorationRole:
        return column == IdColumn && !m_decorator.isEmpty() ? RowStyle::picture(m_decorator) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft);
    default:
        return {};
    }
}

QVariant InfoEntry::information(int row, int column, int role) const
{
    return parent()->information(row, column, role);
}

void InfoEntry::adopt(InfoEntry* child)
{
    m_childrenByKey.insert(child->key(), child);
    appendChild(child);
}

QVariant InfoEntry::displayText(int column) const
{
    const bool isBar = m_displayType == ProgressBarRow;
    // Key "Bank" with value 3 reads "Bank  =>  3". A null value leaves the key alone, and so does
    // a bar, whose value goes to BarColumn instead.
    if (column == IdColumn)
        return isBar || m_value.isNull() ? m_key : m_key + QLatin1String("  =>  ") + m_value.toString();
    return isBar && column == BarColumn ? m_value : QVariant();
}
