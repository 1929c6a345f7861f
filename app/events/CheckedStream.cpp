#include "CheckedStream.h"

#include <QDateTime>
#include <QIODevice>
#include <QtEndian>

namespace CheckedStream {
namespace {

constexpr quint32 NullFieldSize = 0xFFFFFFFF;

/// Looks at the length in front of a text or byte array before Qt gets to allocate it.
void checkNextField(QDataStream& in)
{
    quint32_be size(0);
    constexpr qint64 prefixSize = sizeof size;
    QIODevice* device = in.device();
    if (!device || device->peek(reinterpret_cast<char*>(&size), prefixSize) != prefixSize) {
        in.setStatus(QDataStream::ReadPastEnd);
    } else if (size != NullFieldSize) {
        require(in, size <= MaxFieldSize);
        if (device->bytesAvailable() < prefixSize + size)
            in.setStatus(QDataStream::ReadPastEnd);
    }
}

template <typename Field>
void readSizedField(QDataStream& in, Field& field)
{
    field.clear();
    checkNextField(in);
    if (isOk(in))
        in >> field;
}

} // namespace

void require(QDataStream& in, bool condition)
{
    if (!condition)
        in.setStatus(QDataStream::ReadCorruptData);
}

quint32 readCount(QDataStream& in, quint32 limit)
{
    quint32 count = 0;
    in >> count;
    require(in, count <= limit);
    return isOk(in) ? count : 0;
}

void readField(QDataStream& in, QString& text)
{
    readSizedField(in, text);
}

void readField(QDataStream& in, QByteArray& bytes)
{
    readSizedField(in, bytes);
}

void readField(QDataStream& in, QDateTime& time)
{
    QDate date;
    QTime timeOfDay;
    qint8 timeSpec = Qt::LocalTime;
    in >> date >> timeOfDay >> timeSpec;
    require(in, timeSpec == Qt::LocalTime);
    time = isOk(in) ? QDateTime(date, timeOfDay) : QDateTime();
}

} // namespace CheckedStream
