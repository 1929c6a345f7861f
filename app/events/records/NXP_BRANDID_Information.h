/*
 * Carries the brand identifier's bytes as a tag event record, written and read through the base
 * class.
 */
#pragma once

#include "TagEventInformation.h"

/// The brand identifier of an NXP chip.
class NXP_BRANDID_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 12;

    NXP_BRANDID_Information()
        : NXP_BRANDID_Information(QByteArray())
    {
    }
    explicit NXP_BRANDID_Information(const QByteArray& brandId)
        : TagEventInformation(Id, QStringLiteral("BrandID"))
        , m_brandId(brandId)
    {
    }

    QByteArray brandId() const { return m_brandId; }

    friend QDataStream& operator<<(QDataStream& out, const NXP_BRANDID_Information& record)
    {
        return record.write(out, record.m_brandId);
    }
    friend QDataStream& operator>>(QDataStream& in, NXP_BRANDID_Information& record)
    {
        // The base reads type and type text as well, so what the constructor set, "BrandID"
        // included, gives way to what the stream holds.
        return record.read(in, record.m_brandId);
    }

private:
    QByteArray m_brandId;
};

Q_DECLARE_METATYPE(NXP_BRANDID_Information)
