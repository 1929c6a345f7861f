/*
 * Carries a state number and its name as a tag event record, and streams both through the base
 * class, behind type and type text.
 */
#pragma once

#include "TagEventInformation.h"

/// The state that the tag reported, and the reader's name for it.
class STATE_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 7;

    STATE_Information()
        : STATE_Information(0, QLatin1String(""))
    {
    }
    STATE_Information(ushort state, const QString& stateName)
        : TagEventInformation(Id, QStringLiteral("STATE"))
        , m_state(state)
        , m_stateName(stateName)
    {
    }

    ushort state() const { return m_state; }
    QString stateName() const { return m_stateName; }

    friend QDataStream& operator<<(QDataStream& out, const STATE_Information& record)
    {
        return record.write(out, record.m_state, record.m_stateName);
    }
    friend QDataStream& operator>>(QDataStream& in, STATE_Information& record)
    {
        return record.read(in, record.m_state, record.m_stateName);
    }

private:
    // Sixteen bits wide in the stream too, so writer and reader depend on this type.
    ushort m_state;
    QString m_stateName;
};

// Lets the record travel in a QVariant, which needs the default constructor and copying.
Q_DECLARE_METATYPE(STATE_Information)
