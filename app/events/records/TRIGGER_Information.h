/*
 * Carries a trigger's number and name as a tag event record, and streams both through the base
 * class, behind type and type text.
 */
#pragma once

#include "TagEventInformation.h"

/// The trigger, a button for instance, that made the tag report.
class TRIGGER_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 3;

    TRIGGER_Information()
        : TRIGGER_Information(0, QLatin1String(""))
    {
    }
    // An empty name stays empty; it is not replaced by the number, as a memory bank's name is.
    // Callers that show it must allow for that.
    TRIGGER_Information(uint triggerId, const QString& triggerName)
        : TagEventInformation(Id, QStringLiteral("TRIGGER"))
        , m_triggerId(triggerId)
        , m_triggerName(triggerName)
    {
    }

    uint triggerId() const { return m_triggerId; }
    QString triggerName() const { return m_triggerName; }

    friend QDataStream& operator<<(QDataStream& out, const TRIGGER_Information& record)
    {
        return record.write(out, record.m_triggerId, record.m_triggerName);
    }
    friend QDataStream& operator>>(QDataStream& in, TRIGGER_Information& record)
    {
        return record.read(in, record.m_triggerId, record.m_triggerName);
    }

private:
    uint m_triggerId;
    QString m_triggerName;
};

Q_DECLARE_METATYPE(TRIGGER_Information)
