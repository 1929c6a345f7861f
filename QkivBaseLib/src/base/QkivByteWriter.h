#pragma once

#include <QByteArray>

/// Puts a payload together, most significant byte first: `QkivByteWriter().u8(bank).u16(address).bytes()`.
/// A signed value goes in as its two's complement.
class QkivByteWriter
{
public:
    static constexpr int MaxBlobSize = 255;

    QkivByteWriter& u8(quint8 value) { return number(value, 1); }
    QkivByteWriter& u16(quint16 value) { return number(value, 2); }
    QkivByteWriter& u24(quint32 value) { return number(value, 3); }
    QkivByteWriter& u32(quint32 value) { return number(value, 4); }
    QkivByteWriter& u64(quint64 value) { return number(value, 8); }
    QkivByteWriter& flag(bool value) { return u8(value ? 1 : 0); }
    QkivByteWriter& raw(const QByteArray& data);
    /// A length byte and the data. Longer data than MaxBlobSize is left out and clears ok().
    QkivByteWriter& blob(const QByteArray& data);

    bool ok() const { return m_ok; }
    QByteArray bytes() const { return m_bytes; }

private:
    QkivByteWriter& number(quint64 value, int size);

    QByteArray m_bytes;
    bool m_ok = true;
};
