#pragma once

#include "ScriptValue.h"

#include <QJsonObject>

#include <optional>

namespace Sim {

/// The keys of a scenario object or the arguments of a console command. Each user takes the keys
/// that it knows; whatever is left in the end is a mistake.
class ScriptFields
{
public:
    explicit ScriptFields(const ScriptValue& object);

    std::optional<ScriptValue> take(const QString& key);
    ScriptValue require(const QString& key);
    /// The items of a list; none when the key is absent.
    std::vector<ScriptValue> takeItems(const QString& key);
    QStringList remainingKeys() const { return m_remaining.keys(); }

    /// Leaves the target as it is when the key is absent.
    template <typename T>
    void read(const QString& key, T& target)
    {
        if (const auto value = take(key))
            target = value->as<T>();
    }

    template <typename T>
    void read(const QString& key, std::optional<T>& target)
    {
        if (const auto value = take(key))
            target = value->as<T>();
    }

    /// Throws when a key was not taken.
    void finish() const;

private:
    QString placeOf(const QString& key) const;

    QJsonObject m_remaining;
    QString m_place;
};

} // namespace Sim
