// Any payload is refused, or gives an event that survives being encoded and decoded.

#include "QkivTagEventRecords.h"

#include <cstdint>

using namespace QkivGlobal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto event = decodeTagEvent(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    if (!event)
        return 0;
    const QByteArray encoded = encodeTagEvent(*event);
    const auto again = decodeTagEvent(encoded);
    if (!again || encodeTagEvent(*again) != encoded)
        qFatal("The event changed on its way through the codec");
    return 0;
}
