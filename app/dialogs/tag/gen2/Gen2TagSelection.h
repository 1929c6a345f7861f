#pragma once

class QObject;
class QString;
class QkivGen2Tag;
class QkivReaderInterface;

/// Makes an object for a tag that the reader has seen, and turns the reader to the antenna that saw
/// it; antenna 0 leaves the reader as it is. Null unless the reader works with Gen2 tags.
QkivGen2Tag* selectGen2Tag(QkivReaderInterface* reader, const QString& tagId, unsigned antennaId, QObject* parent);
