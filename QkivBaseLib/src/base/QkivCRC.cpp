/*
 * Computes a plain XOR checksum and a table-driven CRC-16 whose table is built at compile time.
 */
#include "QkivCRC.h"

#include <array>

namespace {

constexpr quint16 Polynomial = 0x1021;
constexpr quint16 InitialValue = 0xFFFF;

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (uint byte = 0; byte < table.size(); ++byte) {
        quint16 crc = byte << 8;
        // The bit about to be shifted out decides whether the polynomial is XORed in.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc << 1) ^ ((crc & 0x8000) ? Polynomial : 0);
        table[byte] = crc;
    }
    return table;
}

constexpr auto Table = makeTable();

} // namespace

uchar QkivCRC::calcXORCS(const QByteArray& data)
{
    uchar sum = 0;
    for (const char byte : data)
        sum ^= static_cast<uchar>(byte);
    return sum;
}

quint16 QkivCRC::calcCRC16(const char* data, int size)
{
    quint16 crc = InitialValue;
    // One lookup replaces eight single-bit steps. A size of 0 returns the initial value.
    for (int i = 0; i < size; ++i)
        crc = (crc << 8) ^ Table[(crc >> 8) ^ static_cast<quint8>(data[i])];
    return crc;
}
