/*
 * Decodes a 12-byte EPC into its SGTIN-96 fields and prints them as a URN. The bytes are loaded as
 * two overlapping big-endian words and the fields are cut out by bit position. The partition
 * decides where the company prefix ends, and toUrn uses it again for the digit widths.
 */
#include "SGTIN96.h"

#include <QtEndian>

namespace GS1 {
namespace {

constexpr char Header = 0x30;
constexpr int Size = 12;

// The fields behind the header byte, in bits.
constexpr int FilterStart = 8;
constexpr int FilterBits = 3;
constexpr int PartitionStart = FilterStart + FilterBits;
constexpr int PartitionBits = 3;
constexpr int ItemNumberStart = PartitionStart + PartitionBits;
constexpr int ItemNumberBits = 44; // company prefix and item reference
constexpr int SerialBits = 38;
constexpr int ItemNumberDigits = 13;

// The company's share of the 44 bits and 13 digits; the item reference gets the remainder, so 24
// bits and 7 digits leave 20 bits and 6 digits.
struct Partition
{
    int companyBits;
    int companyDigits;
};

Partition partitionOf(int value)
{
    static constexpr Partition Partitions[] = {{40, 12}, {37, 11}, {34, 10}, {30, 9}, {27, 8}, {24, 7}, {20, 6}};
    constexpr Partition Fallback = {24, 7};
    // A 3-bit field can hold 7, which the table lacks; it gets the same split as partition 5.
    return value >= 0 && value < static_cast<int>(std::size(Partitions)) ? Partitions[value] : Fallback;
}

/// Counted from the most significant bit.
quint64 bitField(quint64 bits, int start, int count)
{
    // The count must be 1 to 64, as a shift by 64 is undefined. The filter, 3 bits from bit 8, is
    // shifted left by 8 and right by 61.
    return (bits << start) >> (64 - count);
}

} // namespace

SGTIN96 SGTIN96::fromEPC(const QByteArray& epc, bool* ok)
{
    const bool valid = epc.size() == Size && epc[0] == Header;
    if (ok)
        *ok = valid;
    if (!valid)
        return {};

    const auto front = qFromBigEndian<quint64>(epc.constData());
    // This word starts at byte 4 and holds the whole serial number in its low 38 bits. The item
    // number ends at bit 58, still inside the first word.
    const auto back = qFromBigEndian<quint64>(epc.constData() + Size - sizeof(quint64));
    SGTIN96 id;
    id.m_filter = bitField(front, FilterStart, FilterBits);
    id.m_partition = bitField(front, PartitionStart, PartitionBits);
    const int companyBits = partitionOf(id.m_partition).companyBits;
    id.m_companyPrefix = bitField(front, ItemNumberStart, companyBits);
    id.m_itemReference = bitField(front, ItemNumberStart + companyBits, ItemNumberBits - companyBits);
    id.m_serialNumber = bitField(back, 64 - SerialBits, SerialBits);
    return id;
}

int SGTIN96::getCompanyPrefixDigitCount(int partition)
{
    return partitionOf(partition).companyDigits;
}

int SGTIN96::getItemReferenceDigitCount(int partition)
{
    return ItemNumberDigits - getCompanyPrefixDigitCount(partition);
}

QString SGTIN96::toUrn() const
{
    return QString::asprintf("urn:epc:id:sgtin:%0*llu.%0*u.%llu", getCompanyPrefixDigitCount(m_partition),
                             m_companyPrefix, getItemReferenceDigitCount(m_partition), m_itemReference, m_serialNumber);
}

} // namespace GS1
