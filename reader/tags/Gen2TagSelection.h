#pragma once

#include "QkivReaderEnums.h"

class QObject;
class QString;
class QkivGen2ManipulatorInterface;
class QkivGen2Tag;
class QkivReaderInterface;

/// Null unless the reader has the Gen2 operations and works with tags of that type at present.
QkivGen2ManipulatorInterface* gen2ManipulatorOf(QkivReaderInterface* reader,
                                                QkivGlobal::TagType tagType = QkivGlobal::TAG_GEN2);

/// Makes an object for a tag that the reader has seen, and turns the reader to the antenna that saw
/// it; antenna 0 leaves the reader as it is. Null where gen2ManipulatorOf() is.
QkivGen2Tag* selectGen2Tag(QkivReaderInterface* reader, const QString& tagId, unsigned antennaId, QObject* parent,
                           QkivGlobal::TagType tagType = QkivGlobal::TAG_GEN2);
