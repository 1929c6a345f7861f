#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

/// Bytes, and their text form "0A-FF-01" in which tag ids travel through the program.
namespace QkivGlobal {

/// No bytes give "<zero>".
QString bytesToString(const QByteArray& bytes);

/// The inverse of bytesToString. Each part is a hexadecimal number of at most 16 bits whose low
/// byte counts; any other part, an empty one too, gives no bytes and clears `ok`.
QByteArray stringToBytes(const QString& text, bool* ok = nullptr);

constexpr quint32 bitCountTobyteCount(quint32 bits)
{
    return bits / 8 + (bits % 8 != 0 ? 1 : 0);
}

template <typename T>
QByteArray arrayToQByteArray(const T* values, uint count, bool bigEndian)
{
    QByteArray bytes(static_cast<int>(count * sizeof(T)), Qt::Uninitialized);
    if (bigEndian)
        qToBigEndian<T>(values, count, bytes.data());
    else
        qToLittleEndian<T>(values, count, bytes.data());
    return bytes;
}

} // namespace QkivGlobal
