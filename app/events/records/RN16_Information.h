/*
 * Carries the tag's random number as raw bytes in a tag event record, streamed through the base
 * class behind type and type text.
 */
#pragma once

#include "TagEventInformation.h"

/// The random number with which the tag answered the query.
class RN16_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 11;

    // An empty record for operator>> to fill; the metatype declaration below needs it too.
    RN16_Information()
        : RN16_Information(QByteArray())
    {
    }
    explicit RN16_Information(const QByteArray& rn16)
        : TagEventInformation(Id, QStringLiteral("RN16"))
        , m_rn16(rn16)
    {
    }

    QByteArray rn16() const { return m_rn16; }

    friend QDataStream& operator<<(QDataStream& out, const RN16_Information& record)
    {
        return record.write(out, record.m_rn16);
    }
    friend QDataStream& operator>>(QDataStream& in, RN16_Information& record) { return record.read(in, record.m_rn16); }

private:
    QByteArray m_rn16;
};

Q_DECLARE_METATYPE(RN16_Information)
