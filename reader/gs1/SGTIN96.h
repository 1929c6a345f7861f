#pragma once

#include <QByteArray>
#include <QString>

namespace GS1 {

/// A serialised trade item number in the 96-bit form of the GS1 EPC Tag Data Standard.
class SGTIN96
{
public:
    /// All fields are 0 when the EPC is no SGTIN-96.
    static SGTIN96 fromEPC(const QByteArray& epc, bool* ok = nullptr);
    static int getCompanyPrefixDigitCount(int partition);
    static int getItemReferenceDigitCount(int partition);

    uchar filter() const { return m_filter; }
    uchar partitionValue() const { return m_partition; }
    quint64 companyPrefix() const { return m_companyPrefix; }
    quint32 itemReference() const { return m_itemReference; }
    quint64 serialNumber() const { return m_serialNumber; }

    /// For example "urn:epc:id:sgtin:0614141.812345.6789".
    QString toUrn() const;

private:
    uchar m_filter = 0;
    uchar m_partition = 0;
    quint64 m_companyPrefix = 0;
    quint32 m_itemReference = 0;
    quint64 m_serialNumber = 0;
};

} // namespace GS1
