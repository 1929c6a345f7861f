#pragma once

#include "QkivByteReader.h"
#include "QkivByteWriter.h"
#include "QkivResult.h"

#include <QString>

#include <tuple>

/// Payloads whose layout follows from the types of their fields: an integer takes its own width, a
/// bool one byte, a QString is a blob, and a QByteArray is all the remaining bytes.
namespace QkivPayload {

template <typename Field>
void write(QkivByteWriter& out, const Field& field)
{
    if constexpr (std::is_same_v<Field, QByteArray>)
        out.raw(field);
    else if constexpr (sizeof(Field) == sizeof(quint8))
        out.u8(static_cast<quint8>(field));
    else if constexpr (sizeof(Field) == sizeof(quint16))
        out.u16(static_cast<quint16>(field));
    else
        out.u32(quint32{field});
}

template <typename Field>
Field read(QkivByteReader& in)
{
    if constexpr (std::is_same_v<Field, QByteArray>)
        return in.rest();
    else if constexpr (std::is_same_v<Field, QString>)
        return QString::fromUtf8(in.blob());
    else if constexpr (std::is_same_v<Field, bool>)
        return in.u8() == 1;
    else if constexpr (sizeof(Field) == sizeof(quint8))
        return static_cast<Field>(in.u8());
    else if constexpr (sizeof(Field) == sizeof(quint16))
        return static_cast<Field>(in.u16());
    else if constexpr (sizeof(Field) == sizeof(quint32))
        return in.u32();
    else
        return in.u64();
}

template <typename... Fields>
QByteArray pack(const Fields&... fields)
{
    QkivByteWriter out;
    (write(out, fields), ...);
    return out.bytes();
}

/// Stores the fields only when they make up exactly the payload.
template <typename... Fields>
QkivGlobal::Result unpack(const QByteArray& payload, Fields&... fields)
{
    QkivByteReader in(payload);
    const std::tuple<Fields...> values{read<Fields>(in)...}; // braces evaluate from left to right
    if (!in.complete())
        return QkivGlobal::RES_ERROR;
    std::tie(fields...) = values;
    return QkivGlobal::RES_OK;
}

constexpr quint32 MaxU24 = 0xFFFFFF;
constexpr int MaxListSize = 0xFF;

} // namespace QkivPayload
