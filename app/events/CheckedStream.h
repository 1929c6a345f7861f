#pragma once

#include <QDataStream>

#include <type_traits>

class QDateTime;

/// Reads Qt's stream formats from bytes that a peer chose, without trusting any length or count.
///
/// Bytes that have not arrived yet leave the stream at ReadPastEnd, so a transaction can try again
/// later. Bytes that no writer of ours produces leave it at ReadCorruptData.
namespace CheckedStream {

/// The longest text or byte array that is taken, in bytes.
constexpr quint32 MaxFieldSize = 64 * 1024;

inline bool isOk(const QDataStream& in)
{
    return in.status() == QDataStream::Ok;
}

/// Marks the stream as corrupt unless the condition holds or it has failed already.
void require(QDataStream& in, bool condition);

/// The number of entries that follow; 0 if the stream has failed or the number is above the limit.
quint32 readCount(QDataStream& in, quint32 limit);

void readField(QDataStream& in, QString& text);
void readField(QDataStream& in, QByteArray& bytes);
/// Takes local time only.
void readField(QDataStream& in, QDateTime& time);

template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
void readField(QDataStream& in, Number& number)
{
    in >> number;
}

template <typename... Fields>
QDataStream& read(QDataStream& in, Fields&... fields)
{
    (readField(in, fields), ...);
    return in;
}

} // namespace CheckedStream
