#pragma once

#include "ScriptFields.h"

namespace Sim {

/// Values that a chip takes on one after the other, again and again.
template <typename T>
class ValueSeries
{
public:
    ValueSeries() = default;
    ValueSeries(std::initializer_list<T> values)
        : m_values(values)
    {
    }

    /// Stays as it is when the key is absent.
    void configure(ScriptFields& fields, const QString& key)
    {
        const auto list = fields.take(key);
        if (!list)
            return;
        *this = ValueSeries();
        for (const ScriptValue& item : list->items())
            m_values.push_back(item.as<T>());
    }

    /// An empty series leaves the value as it is.
    void advance(T& value)
    {
        if (!m_values.empty())
            value = m_values[m_next++ % m_values.size()];
    }

private:
    std::vector<T> m_values;
    std::size_t m_next = 0;
};

} // namespace Sim
