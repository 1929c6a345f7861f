/*
 * Carries a numbered value with its description, both as text, in a tag event record, and streams
 * it through the base class, so type and type text come before the three fields.
 */
#pragma once

#include "TagEventInformation.h"

/// A named value that the reader's firmware application added to the read.
class GENERIC_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 100;

    GENERIC_Information()
        : GENERIC_Information(0, QLatin1String(""), QLatin1String(""))
    {
    }
    GENERIC_Information(uint infoId, const QString& description, const QString& value)
        : TagEventInformation(Id, QStringLiteral("GENERIC-INFO"))
        , m_infoId(infoId)
        , m_description(description)
        , m_value(value)
    {
    }

    uint infoId() const { return m_infoId; }
    QString description() const { return m_description; }
    QString value() const { return m_value; }

    friend QDataStream& operator<<(QDataStream& out, const GENERIC_Information& record)
    {
        return record.write(out, record.m_infoId, record.m_description, record.m_value);
    }
    friend QDataStream& operator>>(QDataStream& in, GENERIC_Information& record)
    {
        // The order must match operator<<: number, description, value. The last two are both
        // strings, so swapping them on one side would go unnoticed by the stream.
        return record.read(in, record.m_infoId, record.m_description, record.m_value);
    }

private:
    uint m_infoId;
    QString m_description;
    QString m_value;
};

Q_DECLARE_METATYPE(GENERIC_Information)
