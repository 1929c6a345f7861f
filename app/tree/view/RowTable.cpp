#include "RowTable.h"

#include <QtGlobal>

void RowTable::fill(const QVector<TreeItem*>& rows)
{
    // At most half of the slots are taken, so that a search ends soon at a free one.
    constexpr int MinBits = 5;
    constexpr int PointerBits = 64;
    int bits = MinBits;
    while ((size_t(1) << bits) < 2 * size_t(rows.size()))
        ++bits;
    m_shift = PointerBits - bits;
    m_slots.assign(size_t(1) << bits, {nullptr, -1});
    const size_t last = m_slots.size() - 1;
    for (int row = 0; row < rows.size(); ++row) {
        if (!rows[row])
            continue;
        size_t slot = slotOf(rows[row]);
        while (m_slots[slot].first)
            slot = (slot + 1) & last;
        m_slots[slot] = {rows[row], row};
    }
}

int RowTable::find(const TreeItem* item) const
{
    if (m_slots.empty())
        return -1;
    const size_t last = m_slots.size() - 1;
    for (size_t slot = slotOf(item); m_slots[slot].first; slot = (slot + 1) & last) {
        if (m_slots[slot].first == item)
            return m_slots[slot].second;
    }
    return -1;
}

size_t RowTable::slotOf(const TreeItem* item) const
{
    // Fibonacci hashing: the high bits of the product depend on all bits of the address.
    constexpr quint64 Golden = 0x9E3779B97F4A7C15ULL;
    return size_t((quint64(quintptr(item)) * Golden) >> m_shift);
}
