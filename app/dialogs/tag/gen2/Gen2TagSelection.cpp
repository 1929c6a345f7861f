/*
 * Refuses a missing reader, one set to another tag type, or one whose manipulator is not a Gen2
 * one, before it creates the tag or touches the antenna.
 */
#include "Gen2TagSelection.h"

#include "QkivGen2Tag.h"
#include "QkivReaderInterface.h"

QkivGen2Tag* selectGen2Tag(QkivReaderInterface* reader, const QString& tagId, unsigned antennaId, QObject* parent)
{
    if (!reader || reader->tagType() != QkivGlobal::TAG_GEN2)
        return nullptr;
    auto* manipulator = dynamic_cast<QkivGen2ManipulatorInterface*>(reader->getTagManipulator());
    if (!manipulator)
        return nullptr;

    // The parent owns the tag unless the caller deletes it sooner.
    auto* tag = new QkivGen2Tag(tagId, manipulator, parent);
    if (antennaId != 0)
        reader->setWorkingAntenna(static_cast<uchar>(antennaId));
    return tag;
}
