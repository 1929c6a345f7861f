#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <utility>

/// A set in which a key stays until it has been removed as often as it was added. One tag can
/// have a row under several antennas and readers, and is shown as long as one of them is left.
template <typename Key = QString>
class KeyCounter
{
public:
    void add(const Key& key) { ++m_uses[key]; }
    void remove(const Key& key)
    {
        if (--m_uses[key] <= 0)
            m_uses.remove(key);
    }

    /// Leaves no key.
    QHash<Key, int> take() { return std::exchange(m_uses, {}); }
    int size() const { return m_uses.size(); }
    QSet<Key> keys() const { return {m_uses.keyBegin(), m_uses.keyEnd()}; }

private:
    QHash<Key, int> m_uses;
};
