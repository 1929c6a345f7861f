/*
 * Decodes big-endian fields from a single read position, with one bounds check behind numbers and
 * raw bytes alike.
 */
#include "QkivByteReader.h"

QkivByteReader::QkivByteReader(QByteArray data)
    : m_data(std::move(data))
{
}

qint32 QkivByteReader::s24()
{
    constexpr qint32 SignBit = 0x800000;
    // Sign extension: 0xFFFFFF flips to 0x7FFFFF, and minus 0x800000 that is -1.
    return (static_cast<qint32>(u24()) ^ SignBit) - SignBit;
}

QByteArray QkivByteReader::raw(int size)
{
    if (!has(size))
        return {};
    m_position += size;
    return m_data.mid(m_position - size, size);
}

bool QkivByteReader::has(int size)
{
    if (size >= 0 && size <= remaining())
        return true;
    m_ok = false;
    // Jumping to the end makes later non-empty reads fail too.
    m_position = m_data.size();
    return false;
}

quint64 QkivByteReader::number(int size)
{
    if (!has(size))
        return 0;
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<quint8>(m_data.at(m_position++));
    return value;
}
