#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

/// The three numbers that identify an image, in its file's name and again in its first bytes.
struct FirmwareImageHeader
{
    static constexpr int Size = 12;

    quint32 hardwareRevision = 0;
    quint32 softwareRevision = 0; ///< of a bootloader image, the bootloader revision
    quint32 readerType = 0;

    QByteArray toBytes() const;
};

/// Takes the name and the contents of an image file apart; docs/formats.md describes both.
namespace FirmwareImage {

constexpr int BodyOffset = 65;
/// Far above any reader's memory. An image is held in memory whole.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

struct Name
{
    FirmwareImageHeader header;
    bool isBootloader = false;
};

struct TrailerField
{
    enum Tag : quint32 {
        Version = 1,
        CreationTime = 2, ///< seconds since 1970, UTC
    };

    Tag tag;
    quint32 value;
};

/// Reads "FAMILY-HARDWARE-SOFTWARE-TYPE", the file's name without its suffix.
std::optional<Name> parseName(const QString& baseName);

/// Empty for a file that cannot be read or is too large.
std::optional<QByteArray> readFile(const QString& path);

/// As the image states it; 0 if it ends before that.
quint32 bodyLength(const QByteArray& image);
/// The offset behind the body, which lies beyond the end of an image that was cut.
qint64 bodyEnd(const QByteArray& image);
/// The known fields that the trailer holds completely, in its order.
QVector<TrailerField> trailer(const QByteArray& image);

} // namespace FirmwareImage
