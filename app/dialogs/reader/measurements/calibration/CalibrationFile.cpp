/*
 * Turns a calibration record into a byte stream and back. encode and read must handle the fields
 * in the same order, because the stream does not name them. read fills a local record, checks it
 * step by step and hands it over only after the last check.
 */
#include "CalibrationFile.h"

#include <QDataStream>

namespace {

constexpr qint32 Identifier = 0x45665312;
constexpr double HighestMhz = 16777.215; // what three bytes of kHz can tell a reader

/// Unlike the stream's own operator, this reserves nothing on the word of the count.
template <typename List>
void readList(QDataStream& in, List& list)
{
    quint32 count = 0;
    // A count far beyond the data ends at the first failed read. The blank item appended then is
    // discarded with the whole record, since read checks the stream's status.
    for (in >> count; count > 0 && in.status() == QDataStream::Ok; --count) {
        typename List::value_type item;
        in >> item;
        list.append(item);
    }
}

bool isUsable(const CALIBRATION& record)
{
    const QList<double> numbers = record.frequencies + QList<double>{record.start, record.stop, record.step};
    const int count = record.frequencies.size();
    // The range test also turns away NaN, for which both comparisons are false.
    return count > 0 && record.f11.size() == count && record.f21.size() == count && record.f22.size() == count &&
           std::all_of(numbers.begin(), numbers.end(), [](double mhz) { return mhz >= 0 && mhz <= HighestMhz; });
}

} // namespace

QByteArray CalibrationFile::encode(const CALIBRATION& record)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly)
        << Identifier << record.start << record.stop << record.step << record.frequencies << record.timeout
        << record.antenna << record.f11 << record.f21 << record.f22;
    return bytes;
}

CalibrationFile::Error CalibrationFile::read(QIODevice& file, int antennaCount, CALIBRATION& record)
{
    QDataStream in(&file);
    qint32 identifier = 0;
    in >> identifier;
    // An empty file leaves 0 in the identifier and so ends here too.
    if (identifier != Identifier)
        return Error::Identifier;

    CALIBRATION loaded;
    in >> loaded.start >> loaded.stop >> loaded.step;
    readList(in, loaded.frequencies);
    in >> loaded.timeout >> loaded.antenna;
    for (Calibration::Readings* term : {&loaded.f11, &loaded.f21, &loaded.f22})
        readList(in, *term);

    if (in.status() != QDataStream::Ok || !isUsable(loaded))
        return Error::Vector;
    // With four antennas, 0 to 3 are accepted.
    if (loaded.antenna < 0 || loaded.antenna >= antennaCount)
        return Error::Antenna;
    record = loaded;
    return Error::None;
}
