/*
 * Carries the control word as raw bytes in a tag event record, streamed through the base class.
 */
#pragma once

#include "TagEventInformation.h"

/// The tag's protocol control word.
class PC_Information : public TagEventInformation
{
public:
    // Handed to the base and written ahead of the bytes, so a changed number would no longer match
    // records already stored.
    static constexpr uint Id = 9;

    PC_Information()
        : PC_Information(QByteArray())
    {
    }
    explicit PC_Information(const QByteArray& pc)
        : TagEventInformation(Id, QStringLiteral("PC"))
        , m_pc(pc)
    {
    }

    QByteArray pc() const { return m_pc; }

    friend QDataStream& operator<<(QDataStream& out, const PC_Information& record)
    {
        return record.write(out, record.m_pc);
    }
    friend QDataStream& operator>>(QDataStream& in, PC_Information& record) { return record.read(in, record.m_pc); }

private:
    QByteArray m_pc;
};

Q_DECLARE_METATYPE(PC_Information)
