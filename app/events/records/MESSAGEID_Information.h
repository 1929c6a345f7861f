/*
 * Carries a one-byte message number as a tag event record and streams it through the base class,
 * behind type and type text.
 */
#pragma once

#include "TagEventInformation.h"

/// The number of the tag's radio message.
class MESSAGEID_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 10;

    MESSAGEID_Information()
        : MESSAGEID_Information(0)
    {
    }
    explicit MESSAGEID_Information(uchar messageId)
        : TagEventInformation(Id, QStringLiteral("MESSAGE-ID"))
        , m_messageId(messageId)
    {
    }

    uchar messageId() const { return m_messageId; }

    friend QDataStream& operator<<(QDataStream& out, const MESSAGEID_Information& record)
    {
        return record.write(out, record.m_messageId);
    }
    friend QDataStream& operator>>(QDataStream& in, MESSAGEID_Information& record)
    {
        return record.read(in, record.m_messageId);
    }

private:
    // Streamed as a single byte, 0 to 255; a wider type would change the layout for writer and
    // reader alike.
    uchar m_messageId;
};

Q_DECLARE_METATYPE(MESSAGEID_Information)
