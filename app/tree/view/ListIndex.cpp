#include "ListIndex.h"

#include <QtGlobal>

namespace {

constexpr int MinBits = 6;
constexpr int PointerBits = 64;

} // namespace

ShownChildren* ListIndex::find(const TreeItem* item) const
{
    if (m_slots.empty() || !item)
        return nullptr;
    const size_t last = m_slots.size() - 1;
    for (size_t slot = slotOf(item); m_slots[slot].first; slot = (slot + 1) & last) {
        if (m_slots[slot].first == item)
            return m_slots[slot].second;
    }
    return nullptr;
}

void ListIndex::insert(const TreeItem* item, ShownChildren* list)
{
    Q_ASSERT(item && !find(item));
    // At most half of the slots are taken, so that a search ends soon at a free one.
    if (2 * (m_used + 1) > m_slots.size())
        resize(m_slots.empty() ? MinBits : PointerBits - m_shift + 1);
    const size_t last = m_slots.size() - 1;
    size_t slot = slotOf(item);
    while (m_slots[slot].first)
        slot = (slot + 1) & last;
    m_slots[slot] = {item, list};
    ++m_used;
}

void ListIndex::erase(const TreeItem* item)
{
    if (m_slots.empty() || !item)
        return;
    const size_t last = m_slots.size() - 1;
    size_t hole = slotOf(item);
    for (; m_slots[hole].first != item; hole = (hole + 1) & last) {
        if (!m_slots[hole].first)
            return;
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
    m_slots[hole] = {nullptr, nullptr};
    --m_used;
}

void ListIndex::clear()
{
    m_slots.clear();
    m_used = 0;
    m_shift = 0;
}

size_t ListIndex::slotOf(const TreeItem* item) const
{
    // Fibonacci hashing: the high bits of the product depend on all bits of the address.
    constexpr quint64 Golden = 0x9E3779B97F4A7C15ULL;
    return size_t((quint64(quintptr(item)) * Golden) >> m_shift);
}

void ListIndex::resize(int bits)
{
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size_t(1) << bits, Slot{nullptr, nullptr}));
    m_shift = PointerBits - bits;
    m_used = 0;
    for (const Slot& entry : old) {
        if (entry.first)
            insert(entry.first, entry.second);
    }
}
