#pragma once

#include "TagEventInformation.h"

/// The charge of the tag's battery, in percent.
class BATTERY_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 8;

    BATTERY_Information()
        : BATTERY_Information(0)
    {
    }
    explicit BATTERY_Information(uchar battery)
        : TagEventInformation(Id, QStringLiteral("BATTERY"))
        , m_battery(battery)
    {
    }

    uchar battery() const { return m_battery; }

    friend QDataStream& operator<<(QDataStream& out, const BATTERY_Information& record)
    {
        return record.write(out, record.m_battery);
    }
    friend QDataStream& operator>>(QDataStream& in, BATTERY_Information& record)
    {
        return record.read(in, record.m_battery);
    }

private:
    uchar m_battery;
};

Q_DECLARE_METATYPE(BATTERY_Information)
