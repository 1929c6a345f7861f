/*
 * Converts one JSON value to the type that the caller asks for. Each conversion accepts text as
 * well, because console arguments arrive as nothing else, and ends in fail when the value does not
 * fit.
 */
#include "ScriptValue.h"

#include "SimulatorError.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace Sim {

ScriptValue::ScriptValue(QJsonValue json, QString place)
    : m_json(std::move(json))
    , m_place(std::move(place))
{
}

QString ScriptValue::text() const
{
    if (!m_json.isString())
        fail("expected a text");
    return m_json.toString();
}

bool ScriptValue::flag() const
{
    if (m_json.isBool())
        return m_json.toBool();
    return oneOf<bool>({{"on", true}, {"off", false}, {"true", true}, {"false", false}});
}

qint64 ScriptValue::integer(qint64 minimum, qint64 maximum) const
{
    // Numbers take the same path as text, which rejects fractions: 5 becomes "5" and passes, 1.5
    // fails. From 1e17 on, a JSON number is printed with an exponent and fails too, so larger
    // values have to be written as text.
    const QString digits = m_json.isDouble() ? QString::number(m_json.toDouble(), 'g', 17) : m_json.toString();
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, digits.startsWith("0x") ? 16 : 10);
    if (!ok || value < minimum || value > maximum)
        fail(QString("expected a whole number from %1 to %2").arg(minimum).arg(maximum));
    return value;
}

double ScriptValue::real() const
{
    bool ok = m_json.isDouble();
    const double value = ok ? m_json.toDouble() : m_json.toString().toDouble(&ok);
    // The text "inf" or "nan" converts without an error, hence the second test.
    if (!ok || !std::isfinite(value))
        fail("expected a number");
    return value;
}

QByteArray ScriptValue::bytes() const
{
    // Checked beforehand because fromHex silently skips invalid characters. An empty text passes
    // and gives no bytes.
    static const QRegularExpression hexPairs("^(?:[0-9A-Fa-f]{2}[- ]?)*+$");
    if (!m_json.isString() || !hexPairs.match(text()).hasMatch())
        fail("expected bytes in hexadecimal, such as \"E2-00-68-06\"");
    return QByteArray::fromHex(text().toLatin1());
}

QByteArray ScriptValue::bytes(int size) const
{
    const QByteArray value = bytes();
    if (value.size() != size)
        fail(QString("expected %1 bytes").arg(size));
    return value;
}

std::vector<ScriptValue> ScriptValue::items() const
{
    if (!m_json.isArray() && !m_json.isString())
        fail("expected a list");
    // Empty parts vanish and do not count: "1,,2" gives items 0 and 1, and an empty text gives
    // none.
    const QJsonArray array =
        m_json.isArray() ? m_json.toArray() : QJsonArray::fromStringList(text().split(',', Qt::SkipEmptyParts));
    std::vector<ScriptValue> values;
    values.reserve(array.size());
    for (int i = 0; i < array.size(); ++i)
        values.emplace_back(array[i], QString("%1[%2]").arg(m_place, QString::number(i)));
    return values;
}

void ScriptValue::fail(const QString& problem) const
{
    throw SimulatorError(m_place.isEmpty() ? problem : m_place + ": " + problem);
}

} // namespace Sim
