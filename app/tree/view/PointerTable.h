#pragma once

#include <QtGlobal>

#include <cstddef>
#include <utility>
#include <vector>

class TreeItem;

/// A value for each of many rows, found by the row's address: a table without a block for each
/// entry, so that a look-up reaches into the memory once, where a hash with a block for each entry
/// reaches twice or more. Rows are looked for in the slot of their address and the ones behind it.
template <typename Value, Value Missing>
class PointerTable
{
public:
    /// Missing for a row that is not in the table.
    Value find(const TreeItem* item) const
    {
        if (m_slots.empty() || !item)
            return Missing;
        const size_t last = m_slots.size() - 1;
        for (size_t slot = slotOf(item); m_slots[slot].first; slot = (slot + 1) & last) {
            if (m_slots[slot].first == item)
                return m_slots[slot].second;
        }
        return Missing;
    }

    /// The row must not be in the table yet.
    void insert(const TreeItem* item, Value value)
    {
        Q_ASSERT(item && find(item) == Missing);
        // At most half of the slots are taken, so that a search ends soon at a free one.
        if (2 * (m_used + 1) > m_slots.size())
            resize(m_slots.empty() ? MinBits : PointerBits - m_shift + 1);
        const size_t last = m_slots.size() - 1;
        size_t slot = slotOf(item);
        while (m_slots[slot].first)
            slot = (slot + 1) & last;
        m_slots[slot] = {item, value};
        ++m_used;
    }

    /// False for a row that was not in the table.
    bool erase(const TreeItem* item)
    {
        if (m_slots.empty() || !item)
            return false;
        const size_t last = m_slots.size() - 1;
        size_t hole = slotOf(item);
        for (; m_slots[hole].first != item; hole = (hole + 1) & last) {
            if (!m_slots[hole].first)
                return false;
        }
        // The entries behind the hole move up into it unless that would put them before their own
        // slot, so that no search stops at a free slot in front of what it looks for.
        for (size_t next = (hole + 1) & last; m_slots[next].first; next = (next + 1) & last) {
            const size_t home = slotOf(m_slots[next].first);
            const bool between = hole <= next ? hole < home && home <= next : hole < home || home <= next;
            if (!between) {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = {nullptr, Missing};
        --m_used;
        return true;
    }

    /// Empties the table and gives back its memory, and makes room for this many rows.
    void reset(int rows = 0)
    {
        int bits = MinBits;
        while ((size_t(1) << bits) < 2 * size_t(rows))
            ++bits;
        m_slots = std::vector<Slot>(size_t(1) << bits, Slot{nullptr, Missing});
        m_shift = PointerBits - bits;
        m_used = 0;
    }

private:
    using Slot = std::pair<const TreeItem*, Value>; // free ones null
    static constexpr int MinBits = 5;
    static constexpr int PointerBits = 64;

    size_t slotOf(const TreeItem* item) const
    {
        // Fibonacci hashing: the high bits of the product depend on all bits of the address.
        constexpr quint64 Golden = 0x9E3779B97F4A7C15ULL;
        return size_t((quint64(quintptr(item)) * Golden) >> m_shift);
    }

    void resize(int bits)
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size_t(1) << bits, Slot{nullptr, Missing}));
        m_shift = PointerBits - bits;
        m_used = 0;
        for (const Slot& entry : old) {
            if (entry.first)
                insert(entry.first, entry.second);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
    int m_shift = 0;
};
