/*
 * Carries one frequency as a tag event record; the stream operators hand it to the base's write()
 * and read(), which put type and type text before it.
 */
#pragma once

#include "TagEventInformation.h"

/// The frequency on which the tag was heard, in kHz.
class FREQUENCY_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 5;

    // Gives operator>> and the metatype system a record to fill; its frequency is then 1, not 0.
    FREQUENCY_Information()
        : FREQUENCY_Information(1)
    {
    }
    explicit FREQUENCY_Information(uint frequency)
        : TagEventInformation(Id, QStringLiteral("FREQUENCY"))
        , m_frequency(frequency)
    {
    }

    uint frequency() const { return m_frequency; }

    friend QDataStream& operator<<(QDataStream& out, const FREQUENCY_Information& record)
    {
        return record.write(out, record.m_frequency);
    }
    friend QDataStream& operator>>(QDataStream& in, FREQUENCY_Information& record)
    {
        return record.read(in, record.m_frequency);
    }

private:
    uint m_frequency;
};

Q_DECLARE_METATYPE(FREQUENCY_Information)
