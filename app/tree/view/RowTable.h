#pragma once

#include <QVector>

#include <utility>
#include <vector>

class TreeItem;

/// Where each row of a long list stands: a table without a block for each entry, which is quick to
/// make again after every change of the list. Rows that moved since it was made are found at their
/// old places, so each answer is checked against the list.
class RowTable
{
public:
    void fill(const QVector<TreeItem*>& rows);
    /// -1 for a row that was not in the list when it was filled.
    int find(const TreeItem* item) const;

private:
    size_t slotOf(const TreeItem* item) const;

    std::vector<std::pair<const TreeItem*, int>> m_slots; // a power of two of them; free ones null
    int m_shift = 0;
};
