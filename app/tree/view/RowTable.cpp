/*
 * Maps each row's address to its place, skipping null gaps.
 */
#include "RowTable.h"

void RowTable::fill(const QVector<TreeItem*>& rows)
{
    m_rows.reset(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row])
            m_rows.insert(rows[row], row);
    }
}
