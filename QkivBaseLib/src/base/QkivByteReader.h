#pragma once

#include <QByteArray>

/// Takes a payload apart, most significant byte first. It never reads outside the data: a read
/// past the end gives zero or no bytes and clears ok(), so one check after the last field suffices.
class QkivByteReader
{
public:
    explicit QkivByteReader(QByteArray data);

    quint8 u8() { return number(1); }
    quint16 u16() { return number(2); }
    quint32 u24() { return number(3); }
    quint32 u32() { return number(4); }
    quint64 u64() { return number(8); }
    qint8 s8() { return static_cast<qint8>(u8()); }
    qint16 s16() { return static_cast<qint16>(u16()); }
    qint32 s24();
    bool flag() { return u8() != 0; }
    QByteArray raw(int size);
    /// A length byte and that many bytes.
    QByteArray blob() { return raw(u8()); }
    QByteArray rest() { return raw(remaining()); }

    int remaining() const { return m_data.size() - m_position; }
    /// Every read so far lay inside the data.
    bool ok() const { return m_ok; }
    /// The reads took exactly the whole data.
    bool complete() const { return m_ok && remaining() == 0; }

private:
    bool has(int size);
    quint64 number(int size);

    QByteArray m_data;
    int m_position = 0;
    bool m_ok = true;
};
