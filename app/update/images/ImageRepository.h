#pragma once

#include "FirmwareImage.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMap>
#include <QSet>

struct ImageInfo
{
    QFileInfo fileInfo;
    QDateTime creationDate; ///< null when the image has a trailer that does not give it
};

using ImagesByRevision = QMap<quint32, ImageInfo>;
using ImagesByReaderType = QMap<quint32, ImagesByRevision>;

/// The known images of one kind: one for each reader type, hardware revision and revision.
class ImageRepository
{
public:
    /// Replaces an entry with the same numbers.
    void insert(const FirmwareImageHeader& key, const ImageInfo& image);
    std::optional<ImageInfo> find(const FirmwareImageHeader& key) const;

    ImagesByRevision revisions(quint32 readerType, quint32 hardwareRevision) const;
    /// Has a key for each of the types, with or without images. A type whose application is the
    /// wildcard stands for the known types that differ from it in the application only.
    ImagesByReaderType revisions(const QSet<quint32>& readerTypes, quint32 hardwareRevision) const;
    /// For the known types that equal the given one in the bits of the mask.
    ImagesByReaderType revisionsOfSimilarTypes(quint32 readerType, quint32 mask, quint32 hardwareRevision) const;

    /// The keys as an indented list, for the trace.
    QStringList listing() const;

    static constexpr quint32 AnyApplicationMask = 0xFFFFFF00;
    static constexpr quint32 AnyVariantMask = 0xFFFF0000;

    /// Eight hexadecimal digits.
    static QString keyText(quint32 number);

private:
    using ImagesByHardware = QMap<quint32, ImagesByRevision>;

    QMap<quint32, ImagesByHardware> m_images; // by reader type
};
