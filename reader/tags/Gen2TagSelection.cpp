/*
 * Checks that a reader can work on Gen2 tags and builds tag objects bound to its manipulator.
 */
#include "Gen2TagSelection.h"

#include "QkivGen2Tag.h"
#include "QkivReaderInterface.h"

QkivGen2ManipulatorInterface* gen2ManipulatorOf(QkivReaderInterface* reader, QkivGlobal::TagType tagType)
{
    if (!reader || reader->tagType() != tagType)
        return nullptr;
    // The tag type alone does not prove Gen2 support; the cast gives null for a manipulator
    // without those operations.
    return dynamic_cast<QkivGen2ManipulatorInterface*>(reader->getTagManipulator());
}

QkivGen2Tag* selectGen2Tag(QkivReaderInterface* reader, const QString& tagId, unsigned antennaId, QObject* parent,
                           QkivGlobal::TagType tagType)
{
    QkivGen2ManipulatorInterface* manipulator = gen2ManipulatorOf(reader, tagType);
    if (!manipulator)
        return nullptr;

    auto* tag = new QkivGen2Tag(tagId, manipulator, parent);
    // Reached only after the manipulator check, so a refused request leaves the antenna unchanged.
    if (antennaId != 0)
        reader->setWorkingAntenna(static_cast<uchar>(antennaId));
    return tag;
}
