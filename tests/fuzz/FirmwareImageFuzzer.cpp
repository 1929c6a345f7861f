// Any bytes may be taken for an image or its name; no trailer field comes from outside the image.

#include "FirmwareImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr qint64 FieldSize = 8;
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const qint64 behindBody = std::max<qint64>(0, image.size() - FirmwareImage::bodyEnd(image));
    if (FirmwareImage::trailer(image).size() * FieldSize > behindBody)
        qFatal("The trailer has more fields than the image has room for");

    const QString text = QString::fromUtf8(image);
    if (const auto name = FirmwareImage::parseName(text); name && name->isBootloader != text.startsWith("BL-"))
        qFatal("The image is taken for the wrong kind");
    return 0;
}
