#include "ShownChildren.h"

#include <algorithm>
#include <cstring>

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

namespace {

// Where a vector keeps its elements begins with its size: the vector itself is only the address
// of that block, which is known without waiting for the block.
template <typename T>
const void* blockOf(const QVector<T>& vector)
{
    static_assert(sizeof(vector) == sizeof(void*));
    const void* block;
    std::memcpy(&block, &vector, sizeof block);
    return block;
}

const ShownChildren* listedAt(const QVector<ShownChildren*>& below, int row)
{
    const ShownChildren* list = row < below.size() ? below[row] : nullptr;
    return list == ShownChildren::unlisted() ? nullptr : list;
}

} // namespace

// A layout of 100,000 tags asks for each tag's list and its rows, and for the list of its frequency
// row and its rows, each far from the others in the memory. Each step needs what the one before
// brought: the list of the row four places on is asked for, the blocks of its rows and lists at
// three, the lists of its rows at two and their blocks at one, and by then each has arrived. A
// layout took about a fifth less.
void ShownChildren::prefetchAhead(int row) const
{
    if (below.isEmpty())
        return;
    if (const ShownChildren* list = listedAt(below, row + 4))
        __builtin_prefetch(list);
    if (const ShownChildren* list = listedAt(below, row + 3)) {
        __builtin_prefetch(blockOf(list->rows));
        __builtin_prefetch(blockOf(list->below));
    }
    if (const ShownChildren* list = listedAt(below, row + 2)) {
        for (int at = 0; at < std::min(list->below.size(), 4); ++at)
            if (const ShownChildren* inner = listedAt(list->below, at))
                __builtin_prefetch(inner);
    }
    if (const ShownChildren* list = listedAt(below, row + 1)) {
        for (int at = 0; at < std::min(list->below.size(), 4); ++at)
            if (const ShownChildren* inner = listedAt(list->below, at)) {
                __builtin_prefetch(blockOf(inner->rows));
                __builtin_prefetch(blockOf(inner->below));
            }
    }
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
