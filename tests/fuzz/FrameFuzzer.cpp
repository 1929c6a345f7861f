// Whatever the input, the parser finds the same frames in any chunking and then reads a good frame.

#include "QkivFrameParser.h"
#include "QkivTagEventRecords.h"

#include <QByteArrayList>

#include <cstdint>

namespace {

// Both results are dropped: the trace text and the tag event decoder run here just to meet
// whatever payload the parser lets through. A chunk size of 0 would never end the loop, so callers
// pass at least 1.
QByteArrayList framesIn(const QByteArray& stream, int chunkSize)
{
    QkivFrameParser parser;
    QByteArrayList found;
    for (int offset = 0; offset < stream.size(); offset += chunkSize) {
        for (const QkivFrame& frame : parser.feed(stream.mid(offset, chunkSize))) {
            frame.toTraceText();
            QkivGlobal::decodeTagEvent(frame.payload);
            found << frame.encode();
        }
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // The payload is cut to the limit, so the frame stays valid however long the input is.
    const QByteArray good =
        QkivFrame{Kiv::Command::TagEventInterrupt, 0, Kiv::Status::Ok, input.left(QkivFrame::MaxPayloadSize)}.encode();
    const QByteArray stream = input + good;

    const QByteArrayList frames = framesIn(stream, stream.size());
    if (frames.isEmpty() || frames.last() != good)
        qFatal("The good frame behind the input was lost");
    // Chunks are 1 to 7 bytes long: an input of 10 bytes gives 1 + 10 % 7 = 4.
    if (frames != framesIn(stream, 1 + input.size() % 7))
        qFatal("The frames depend on the chunking");
    return 0;
}
