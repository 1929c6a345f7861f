#pragma once

#include "PointerTable.h"

#include <QVector>

/// Where each row of a long list stands: quick to make again after every change of the list. Rows
/// that moved since it was made are found at their old places, so each answer is checked against
/// the list.
class RowTable
{
public:
    void fill(const QVector<TreeItem*>& rows);
    /// -1 for a row that was not in the list when it was filled.
    int find(const TreeItem* item) const { return m_rows.find(item); }

private:
    PointerTable<int, -1> m_rows;
};
