/*
 * Hands out the entries of a JSON object one at a time and removes each as it goes, so that finish
 * can reject the rest. Every value carries its place for error messages.
 */
#include "ScriptFields.h"

#include "SimulatorError.h"

namespace Sim {

ScriptFields::ScriptFields(const ScriptValue& object)
    : m_remaining(object.json().toObject())
    , m_place(object.place())
{
    if (!object.json().isObject())
        object.fail("expected an object");
}

std::optional<ScriptValue> ScriptFields::take(const QString& key)
{
    if (!m_remaining.contains(key))
        return std::nullopt;
    // Removed for good: a second take of the same key finds nothing.
    return ScriptValue(m_remaining.take(key), placeOf(key));
}

ScriptValue ScriptFields::require(const QString& key)
{
    if (const auto value = take(key))
        return *value;
    throw SimulatorError(placeOf(key) + ": missing");
}

std::vector<ScriptValue> ScriptFields::takeItems(const QString& key)
{
    const auto list = take(key);
    return list ? list->items() : std::vector<ScriptValue>();
}

void ScriptFields::finish() const
{
    if (!m_remaining.isEmpty())
        throw SimulatorError(placeOf(m_remaining.begin().key()) + ": unknown key");
}

QString ScriptFields::placeOf(const QString& key) const
{
    // "label" within "readers[0]" becomes "readers[0].label"; at the top level the key stands
    // alone.
    return m_place.isEmpty() ? key : m_place + '.' + key;
}

} // namespace Sim
