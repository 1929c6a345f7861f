// Any bytes may be taken for a calibration. One that is accepted can be measured with, and saved as it was.

#include "CalibrationFile.h"
#include "QkivUnits.h"

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int Antennas = 4;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);

    CALIBRATION record;
    if (CalibrationFile::read(file, Antennas, record) != CalibrationFile::Error::None) {
        if (!record.frequencies.isEmpty())
            qFatal("A refused file has changed the record");
        return 0;
    }
    if (!bytes.startsWith(CalibrationFile::encode(record)))
        qFatal("The record is not what the file holds");
    for (int index = 0; index < record.frequencies.size(); ++index) {
        if (QkivGlobal::mhzToKhz(record.frequencies[index]) > 0xFFFFFF)
            qFatal("A frequency cannot be sent");
        Calibration::calculate(record, index, 1, {30, 40});
    }
    return 0;
}
