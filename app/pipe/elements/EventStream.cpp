/*
 * Writes and reads records made of a qint32 kind, followed by the event when the kind is
 * EventKind. Both directions rely on QDataStream's default format.
 */
#include "EventStream.h"

#include "TagEvent.h"

#include <QDataStream>

namespace {

constexpr qint32 MarkerKind = 1;
constexpr qint32 EventKind = 2;

template <typename... Fields>
QByteArray record(const Fields&... fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    (out << ... << fields);
    return bytes;
}

} // namespace

QByteArray EventStream::markerRecord()
{
    return record(MarkerKind);
}

QByteArray EventStream::eventRecord(const TagEvent& event)
{
    return record(EventKind, event);
}

bool EventStream::readEvents(QIODevice& device, const std::function<void(const TagEvent&)>& take)
{
    QDataStream in(&device);
    while (!in.atEnd()) {
        qint32 kind = 0;
        TagEvent event;
        in.startTransaction();
        in >> kind;
        if (kind == EventKind)
            in >> event;
        // An incomplete record is rolled back, so its bytes stay in the device for the next call.
        // That is no error; corrupt data is.
        if (!in.commitTransaction())
            return in.status() == QDataStream::ReadPastEnd;
        if (kind == EventKind)
            take(event);
    }
    return true;
}
