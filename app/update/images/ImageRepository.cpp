#include "ImageRepository.h"

#include "QkivReaderIdentity.h"

void ImageRepository::insert(const FirmwareImageHeader& key, const ImageInfo& image)
{
    m_images[key.readerType][key.hardwareRevision][key.softwareRevision] = image;
}

std::optional<ImageInfo> ImageRepository::find(const FirmwareImageHeader& key) const
{
    const ImagesByRevision images = revisions(key.readerType, key.hardwareRevision);
    if (!images.contains(key.softwareRevision))
        return std::nullopt;
    return images.value(key.softwareRevision);
}

ImagesByRevision ImageRepository::revisions(quint32 readerType, quint32 hardwareRevision) const
{
    return m_images.value(readerType).value(hardwareRevision);
}

ImagesByReaderType ImageRepository::revisions(const QSet<quint32>& readerTypes, quint32 hardwareRevision) const
{
    ImagesByReaderType found;
    for (const quint32 type : readerTypes) {
        if (QkivGlobal::applicationId(type) == QkivGlobal::APP_WILDCARD)
            found.insert(revisionsOfSimilarTypes(type, AnyApplicationMask, hardwareRevision));
        else
            found.insert(type, revisions(type, hardwareRevision));
    }
    return found;
}

ImagesByReaderType ImageRepository::revisionsOfSimilarTypes(quint32 readerType, quint32 mask,
                                                            quint32 hardwareRevision) const
{
    ImagesByReaderType found;
    for (auto type = m_images.begin(); type != m_images.end(); ++type) {
        if ((type.key() & mask) == (readerType & mask))
            found.insert(type.key(), type->value(hardwareRevision));
    }
    return found;
}

QStringList ImageRepository::listing() const
{
    QStringList lines;
    for (auto type = m_images.begin(); type != m_images.end(); ++type) {
        lines << "\tReader Type - " + keyText(type.key());
        for (auto hardware = type->begin(); hardware != type->end(); ++hardware) {
            lines << "\t\tHardware Revision - " + keyText(hardware.key());
            for (const quint32 revision : hardware->keys())
                lines << "\t\t\tSoftware Revision - " + keyText(revision);
        }
    }
    return lines;
}

QString ImageRepository::keyText(quint32 number)
{
    return QString::asprintf("%08x", number);
}
