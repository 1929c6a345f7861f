#pragma once

#include <QVector>

#include <algorithm>
#include <utility>

/// A few values in the order of their keys. It takes one block, where a map takes one for each
/// value and one for itself: a read carries a few records, and each of a hundred thousand tags
/// finds a few of its rows by key.
template <typename Key, typename Value>
class SortedList
{
public:
    struct Entry
    {
        Key key;
        Value value;
    };
    using Entries = QVector<Entry>;

    /// In ascending order of their keys.
    const Entries& entries() const { return m_entries; }
    int size() const { return m_entries.size(); }
    void reserve(int size) { m_entries.reserve(size); }
    void clear() { m_entries.clear(); }

    /// Null when no entry has the key. It lasts until the list changes.
    const Value* find(const Key& key) const
    {
        const auto entry = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key, comesBefore);
        return entry != m_entries.cend() && entry->key == key ? &entry->value : nullptr;
    }
    bool contains(const Key& key) const { return find(key) != nullptr; }
    /// A value made by default when no entry has the key.
    Value value(const Key& key) const
    {
        const Value* found = find(key);
        return found ? *found : Value();
    }
    /// Replaces the value that has the key already.
    void insert(const Key& key, Value value)
    {
        const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), key, comesBefore);
        if (place != m_entries.end() && place->key == key)
            place->value = std::move(value);
        else
            m_entries.insert(place, Entry{key, std::move(value)});
    }
    /// A value made by default when no entry has the key.
    Value take(const Key& key)
    {
        const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), key, comesBefore);
        if (place == m_entries.end() || place->key != key)
            return Value();
        Value taken = std::move(place->value);
        m_entries.erase(place);
        return taken;
    }

private:
    static bool comesBefore(const Entry& entry, const Key& key) { return entry.key < key; }

    Entries m_entries;
};
