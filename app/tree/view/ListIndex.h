#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class TreeItem;
struct ShownChildren;

/// Which rows have a list of children, and where it is. The model tells of every row that it
/// inserts, most of them under rows that nobody has looked into, and each look-up in a hash with
/// a block for each of a hundred thousand entries reaches far into the memory twice or more: here
/// it reaches once.
class ListIndex
{
public:
    /// Null for a row without a list.
    ShownChildren* find(const TreeItem* item) const;
    /// The row must have no list yet.
    void insert(const TreeItem* item, ShownChildren* list);
    void erase(const TreeItem* item);
    void clear();

private:
    using Slot = std::pair<const TreeItem*, ShownChildren*>; // free ones null
    size_t slotOf(const TreeItem* item) const;
    void resize(int bits);

    std::vector<Slot> m_slots;
    size_t m_used = 0;
    int m_shift = 0;
};
