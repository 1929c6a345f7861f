#include "ShownChildren.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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

// A vector is only the address of the block that holds its count, its room and then its elements:
// the address is known without waiting for the block.
template <typename T>
const char* blockOf(const QVector<T>& vector)
{
    static_assert(sizeof(vector) == sizeof(void*) && std::is_standard_layout_v<QVector<T>>);
    const char* block;
    std::memcpy(&block, &vector, sizeof block);
    return block;
}

template <typename T>
void prefetchBlock(const QVector<T>& vector)
{
    const char* block = blockOf(vector);
    __builtin_prefetch(block);
    __builtin_prefetch(block + sizeof(QArrayData)); // the first elements
}

void prefetchList(const ShownChildren* list)
{
    __builtin_prefetch(list);
    __builtin_prefetch(reinterpret_cast<const char*>(list) + sizeof(ShownChildren) - 1);
}

// How many rows on each step looks, and how many lists under a row, such as a tag's frequency row.
constexpr int ListsAhead = 4;
constexpr int BlocksAhead = 3;
constexpr int ListsUnderAhead = 2;
constexpr int BlocksUnderAhead = 1;
constexpr int ListsUnder = 4;

template <typename Visit>
void forListsUnder(const ShownChildren* list, const Visit& visit)
{
    for (int at = 0; at < std::min(list->below.size(), ListsUnder); ++at) {
        if (const ShownChildren* under = list->belowAt(at))
            visit(under);
    }
}

} // namespace

// A layout of 100,000 tags asks for each tag's list and its rows, and for the list of its frequency
// row and its rows, each far from the others in the memory. Each step needs what the one before
// brought: the list of the row four places on is asked for, the blocks of its rows and lists at
// three, the lists of its rows at two and their blocks at one, and by then each has arrived. In a
// profile of the churn of 100,000 tags the layouts took a fifth less. Qt also asks for rows one by
// one when it moves the persistent indexes after an insertion, in no order; then the steps would
// wait for each list that they read, so they are taken only while the rows come in their order.
void ShownChildren::prefetchAhead(int row) const
{
    const bool inOrder = row == 0 || row == lastAhead + 1;
    lastAhead = row;
    if (below.isEmpty() || !inOrder)
        return;
    if (const ShownChildren* list = belowAt(row + ListsAhead))
        prefetchList(list);
    if (const ShownChildren* list = belowAt(row + BlocksAhead)) {
        prefetchBlock(list->rows);
        prefetchBlock(list->below);
    }
    if (const ShownChildren* list = belowAt(row + ListsUnderAhead))
        forListsUnder(list, prefetchList);
    if (const ShownChildren* list = belowAt(row + BlocksUnderAhead)) {
        forListsUnder(list, [](const ShownChildren* under) {
            prefetchBlock(under->rows);
            prefetchBlock(under->below);
        });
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
