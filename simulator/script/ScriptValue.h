#pragma once

#include <QJsonValue>
#include <QMap>
#include <QStringList>

#include <limits>
#include <type_traits>
#include <vector>

namespace Sim {

/// One value of a scenario or a console command. It knows its place, and throws a SimulatorError
/// that names the place when it is not what is asked for. Every kind of value may be written as text.
class ScriptValue
{
public:
    ScriptValue(QJsonValue json, QString place);

    const QJsonValue& json() const { return m_json; }
    const QString& place() const { return m_place; }

    QString text() const;
    /// true, false, "on" or "off".
    bool flag() const;
    /// Decimal, or hexadecimal behind "0x".
    qint64 integer(qint64 minimum, qint64 maximum) const;
    double real() const;
    /// Pairs of hexadecimal digits, with or without dashes and blanks between them.
    QByteArray bytes() const;
    QByteArray bytes(int size) const;
    /// An array, or a text with commas between the items.
    std::vector<ScriptValue> items() const;

    /// The value as a T. An int is a count or a time, and so never negative.
    template <typename T>
    T as() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return flag();
        else if constexpr (std::is_same_v<T, QString>)
            return text();
        else if constexpr (std::is_same_v<T, QByteArray>)
            return bytes();
        else if constexpr (std::is_floating_point_v<T>)
            return real();
        else if constexpr (std::is_same_v<T, int>)
            return static_cast<T>(integer(0, std::numeric_limits<T>::max()));
        else
            return static_cast<T>(integer(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }

    template <typename T>
    T oneOf(const QMap<QString, T>& choices) const
    {
        if (!choices.contains(text()))
            fail(QString("\"%1\" is not one of %2").arg(text(), choices.keys().join(", ")));
        return choices.value(text());
    }

    [[noreturn]] void fail(const QString& problem) const;

private:
    QJsonValue m_json;
    QString m_place;
};

} // namespace Sim
