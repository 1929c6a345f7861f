#pragma once

#include "CheckedStream.h"

#include <QMetaType>
#include <QString>

/// Base of the optional records of a tag event: which kind of record it is, as a number and as a text.
class TagEventInformation
{
public:
    TagEventInformation() = default;
    TagEventInformation(uint type, const QString& typeString)
        : m_type(type)
        , m_typeString(typeString)
    {
    }
    TagEventInformation(const TagEventInformation&) = default;
    TagEventInformation& operator=(const TagEventInformation&) = default;
    virtual ~TagEventInformation() = default;

    uint type() const { return m_type; }
    QString typeString() const { return m_typeString; }

protected:
    /// In a stream, a record's own fields follow its type and type text.
    template <typename... Fields>
    QDataStream& write(QDataStream& out, const Fields&... fields) const
    {
        out << m_type << m_typeString;
        return (out << ... << fields);
    }

    template <typename... Fields>
    QDataStream& read(QDataStream& in, Fields&... fields)
    {
        return CheckedStream::read(in, m_type, m_typeString, fields...);
    }

private:
    uint m_type = 0;
    QString m_typeString = QStringLiteral("");
};
