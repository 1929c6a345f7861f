/*
 * Carries a piece of tag memory together with the bank and the address it came from, and streams
 * the four fields through the base class, behind type and type text.
 */
#pragma once

#include "TagEventInformation.h"

/// Tag memory that the reader read along with the id. The address counts words.
class MEMORY_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 2;

    MEMORY_Information()
        : MEMORY_Information(QLatin1String(""), 0, 0, QByteArray())
    {
        // The constructor called above has turned the empty name into "0", the number of the bank;
        // a default record is to have no name at all.
        m_memBankName = QLatin1String("");
    }
    /// A bank without a name is called by its number.
    MEMORY_Information(const QString& memBankName, uint memBank, uint memAddr, const QByteArray& memData)
        : TagEventInformation(Id, QStringLiteral("MEMORY"))
        , m_memBankName(memBankName.isEmpty() ? QString::number(memBank) : memBankName)
        , m_memBank(memBank)
        , m_memAddr(memAddr)
        , m_memData(memData)
    {
    }

    QString memBankName() const { return m_memBankName; }
    uint memBank() const { return m_memBank; }
    uint memAddr() const { return m_memAddr; }
    QByteArray memData() const { return m_memData; }

    friend QDataStream& operator<<(QDataStream& out, const MEMORY_Information& record)
    {
        return record.write(out, record.m_memBankName, record.m_memBank, record.m_memAddr, record.m_memData);
    }
    friend QDataStream& operator>>(QDataStream& in, MEMORY_Information& record)
    {
        return record.read(in, record.m_memBankName, record.m_memBank, record.m_memAddr, record.m_memData);
    }

private:
    // Declared before m_memBank and so initialized before it, which is why the constructor makes
    // the name from its parameter. Bank 3 without a name becomes "3".
    QString m_memBankName;
    uint m_memBank;
    uint m_memAddr;
    QByteArray m_memData;
};

Q_DECLARE_METATYPE(MEMORY_Information)
