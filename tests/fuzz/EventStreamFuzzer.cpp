// Whatever a stream source accepts as an event must be accepted again, and whole, when it is passed on.

#include "EventStream.h"
#include "TagEvent.h"

#include <QBuffer>

#include <cstdint>

namespace {

QList<TagEvent> eventsIn(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<TagEvent> events;
    EventStream::readEvents(buffer, [&](const TagEvent& event) { events << event; });
    return events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const TagEvent& event : eventsIn(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)))) {
        if (eventsIn(EventStream::eventRecord(event).repeated(2)).size() != 2)
            qFatal("An accepted event could not be passed on");
    }
    return 0;
}
