#include "TagEvent.h"

#include <cstdlib>

namespace {

QByteArray toBytes(const TagEvent& event)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << event;
    return bytes;
}

} // namespace

/// Whatever is accepted as an event must be accepted again, and whole, when it is passed on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDataStream in(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    TagEvent event;
    while (CheckedStream::isOk(in >> event)) {
        QDataStream again(toBytes(event));
        if (!CheckedStream::isOk(again >> event) || !again.atEnd())
            std::abort();
    }
    return 0;
}
