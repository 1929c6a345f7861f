#include "FirmwareImage.h"

#include "QkivBytes.h"

#include <QFile>
#include <QStringList>

QByteArray FirmwareImageHeader::toBytes() const
{
    const quint32 words[] = {hardwareRevision, softwareRevision, readerType};
    return QkivGlobal::arrayToQByteArray(words, std::size(words), false);
}

namespace FirmwareImage {
namespace {

constexpr int NameFields = 4;
constexpr int WordSize = 4;
constexpr int GapBeforeTrailer = 256;

std::optional<quint32> wordAt(const QByteArray& image, qint64 offset)
{
    if (offset + WordSize > image.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(image.constData() + offset);
}

bool readHex(const QString& field, quint32& value)
{
    bool ok = false;
    value = field.toUInt(&ok, 16);
    return ok;
}

} // namespace

std::optional<Name> parseName(const QString& baseName)
{
    static const QStringList FirmwareFamilies = {"VORN", "TESK"};

    const QStringList fields = baseName.split('-');
    Name name;
    name.isBootloader = fields[0] == "BL";
    if (fields.size() == NameFields && (name.isBootloader || FirmwareFamilies.contains(fields[0])) &&
        readHex(fields[1], name.header.hardwareRevision) && readHex(fields[2], name.header.softwareRevision) &&
        readHex(fields[3], name.header.readerType))
        return name;
    return std::nullopt;
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return std::nullopt;
    const qint64 size = file.size();
    const QByteArray image = file.read(size);
    if (image.size() != size)
        return std::nullopt;
    return image;
}

quint32 bodyLength(const QByteArray& image)
{
    return wordAt(image, FirmwareImageHeader::Size).value_or(0);
}

qint64 bodyEnd(const QByteArray& image)
{
    return qint64{BodyOffset} + bodyLength(image);
}

QVector<TrailerField> trailer(const QByteArray& image)
{
    QVector<TrailerField> fields;
    qint64 offset = bodyEnd(image) + GapBeforeTrailer;
    while (const auto value = wordAt(image, offset + WordSize)) {
        const quint32 tag = *wordAt(image, offset);
        offset += WordSize;
        if (tag == TrailerField::Version || tag == TrailerField::CreationTime) {
            fields.append({static_cast<TrailerField::Tag>(tag), *value});
            offset += WordSize;
        }
    }
    return fields;
}

} // namespace FirmwareImage
