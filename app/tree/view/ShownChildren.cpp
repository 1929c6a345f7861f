#include "ShownChildren.h"

#include <algorithm>

ShownChildren ShownChildren::s_unlisted;

int ShownChildren::rowIn(const TreeItem* item) const
{
    // Most rows have a few children, among which a search costs less than a table.
    constexpr int FewRows = 16;
    if (rows.size() <= FewRows)
        return rows.indexOf(const_cast<TreeItem*>(item));
    if (!rowOf)
        rowOf = std::make_unique<RowTable>();
    const int row = rowOf->find(item);
    if (row >= 0 && row < rows.size() && rows[row] == item)
        return row;
    if (rowsKnown)
        return -1; // a row that left, or never came
    rowOf->fill(rows);
    rowsKnown = true;
    return rowOf->find(item);
}

void ShownChildren::setBelow(int row, ShownChildren* list) const
{
    if (below.isEmpty() && list)
        below.resize(rows.size());
    if (row < below.size())
        below[row] = list;
}

void ShownChildren::insertRows(int at, TreeItem* const* first, int count)
{
    rowsKnown = false;
    rows.insert(at, count, nullptr);
    std::copy(first, first + count, rows.begin() + at);
    if (!below.isEmpty())
        below.insert(at, count, nullptr);
}

void ShownChildren::removeRows(int at, int count)
{
    rowsKnown = false;
    rows.remove(at, count);
    if (!below.isEmpty())
        below.remove(at, count);
}

void ShownChildren::removeRows(const QVector<int>& at)
{
    Q_ASSERT(!hasGaps); // they would close too
    for (int row : at)
        leaveGap(row);
    closeGaps();
}

void ShownChildren::moveToEnd(const QVector<int>& at)
{
    QVector<TreeItem*> moving;
    QVector<ShownChildren*> movingBelow;
    for (int row : at) {
        moving << rows[row];
        if (!below.isEmpty())
            movingBelow << below[row];
    }
    removeRows(at);
    rows += moving;
    below += movingBelow;
}

void ShownChildren::leaveGap(int at)
{
    rows[at] = nullptr;
    if (!below.isEmpty())
        below[at] = nullptr;
}

void ShownChildren::closeGaps()
{
    rowsKnown = false;
    int kept = 0;
    for (int row = 0; row < rows.size(); ++row) {
        if (!rows[row])
            continue;
        rows[kept] = rows[row];
        if (!below.isEmpty())
            below[kept] = below[row];
        ++kept;
    }
    rows.resize(kept);
    if (!below.isEmpty())
        below.resize(kept);
}
