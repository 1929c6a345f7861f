/*
 * Appends fields to one byte array, each call returning the writer for chaining.
 */
#include "QkivByteWriter.h"

QkivByteWriter& QkivByteWriter::raw(const QByteArray& data)
{
    m_bytes.append(data);
    return *this;
}

QkivByteWriter& QkivByteWriter::blob(const QByteArray& data)
{
    if (data.size() > MaxBlobSize) {
        m_ok = false;
        return *this;
    }
    return u8(data.size()).raw(data);
}

QkivByteWriter& QkivByteWriter::number(quint64 value, int size)
{
    // The cast keeps the low byte, so 0x1234 in two bytes gives 0x12, 0x34.
    for (int i = size - 1; i >= 0; --i)
        m_bytes.append(static_cast<char>(value >> (8 * i)));
    return *this;
}
