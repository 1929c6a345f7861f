#pragma once

#include <QString>
#include <QVector>

#include <algorithm>

class InfoEntry;

/// The rows under one row by their keys. A row has a handful of them, and a tree has a hundred
/// thousand such rows: a list in the order of the keys takes one block, where a map takes one for
/// each row and one for itself.
class RowsByKey
{
public:
    /// Null when no row has the key.
    InfoEntry* value(const QString& key) const
    {
        const auto entry = entryOf(key);
        return entry == m_entries.cend() ? nullptr : entry->row;
    }
    bool contains(const QString& key) const { return entryOf(key) != m_entries.cend(); }
    /// Replaces the row that has the key already.
    void insert(const QString& key, InfoEntry* row)
    {
        const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), key, comesBefore);
        if (place != m_entries.end() && place->key == key)
            place->row = row;
        else
            m_entries.insert(place, Entry{key, row});
    }
    /// Null when no row has the key.
    InfoEntry* take(const QString& key)
    {
        const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), key, comesBefore);
        if (place == m_entries.end() || place->key != key)
            return nullptr;
        InfoEntry* row = place->row;
        m_entries.erase(place);
        return row;
    }
    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        QString key;
        InfoEntry* row;
    };
    using Entries = QVector<Entry>;

    static bool comesBefore(const Entry& entry, const QString& key) { return entry.key < key; }
    Entries::const_iterator entryOf(const QString& key) const
    {
        const auto entry = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key, comesBefore);
        return entry != m_entries.cend() && entry->key == key ? entry : m_entries.cend();
    }

    Entries m_entries;
};
