/*
 * Carries the handle's bytes as a tag event record and streams them through the base class, behind
 * the type and the type text.
 */
#pragma once

#include "TagEventInformation.h"

/// The handle that the tag gave out for access commands.
class HANDLE_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 6;

    HANDLE_Information()
        : HANDLE_Information(QByteArray())
    {
    }
    // The bytes are taken as they are, with no check of their length, so a default record simply
    // holds none.
    explicit HANDLE_Information(const QByteArray& handle)
        : TagEventInformation(Id, QStringLiteral("HANDLE"))
        , m_handle(handle)
    {
    }

    QByteArray handle() const { return m_handle; }

    friend QDataStream& operator<<(QDataStream& out, const HANDLE_Information& record)
    {
        return record.write(out, record.m_handle);
    }
    friend QDataStream& operator>>(QDataStream& in, HANDLE_Information& record)
    {
        return record.read(in, record.m_handle);
    }

private:
    QByteArray m_handle;
};

Q_DECLARE_METATYPE(HANDLE_Information)
