// Whatever the input, the parser finds only frames that are in it, the same in any chunking, and recovers.

#include "QkivWlanFrame.h"
#include "QkivWlanFrameParser.h"

#include <cstdint>

namespace {

constexpr int MaxPayloadSize = 255;

QByteArrayList framesIn(const QByteArray& stream, int chunkSize)
{
    QkivWlanFrameParser parser;
    QByteArrayList found;
    for (int offset = 0; offset < stream.size(); offset += chunkSize) {
        for (const QByteArray& message : parser.feed(stream.mid(offset, chunkSize)))
            found << QkivWlanFrame::decode(message).encode();
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QByteArray good = QkivWlanFrame{QkivWlanFrame::TextOutput, input.left(MaxPayloadSize)}.encode();
    // The filler completes a frame that the input has left open.
    const QByteArray stream = input + QByteArray(MaxPayloadSize + 1, '\0') + good;

    const QByteArrayList frames = framesIn(stream, stream.size());
    if (frames.isEmpty() || frames.last() != good)
        qFatal("The good frame behind the input was lost");
    for (const QByteArray& frame : frames) {
        if (!stream.contains(frame))
            qFatal("A frame was made up");
    }
    if (frames != framesIn(stream, 1 + input.size() % 7))
        qFatal("The frames depend on the chunking");
    return 0;
}
