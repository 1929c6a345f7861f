#pragma once

#include "TagEventInformation.h"

/// The antenna that heard the tag, counted from 1.
class ANTENNA_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 4;

    ANTENNA_Information()
        : ANTENNA_Information(1)
    {
    }
    explicit ANTENNA_Information(uint antennaId)
        : TagEventInformation(Id, QStringLiteral("ANTENNA"))
        , m_antennaId(antennaId)
    {
    }

    uint antennaId() const { return m_antennaId; }

    friend QDataStream& operator<<(QDataStream& out, const ANTENNA_Information& record)
    {
        return record.write(out, record.m_antennaId);
    }
    friend QDataStream& operator>>(QDataStream& in, ANTENNA_Information& record)
    {
        return record.read(in, record.m_antennaId);
    }

private:
    uint m_antennaId;
};

Q_DECLARE_METATYPE(ANTENNA_Information)
