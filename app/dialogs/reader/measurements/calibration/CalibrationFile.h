#pragma once

#include "Calibration.h"

class QIODevice;

/// The content of a ".kivcal" file.
namespace CalibrationFile {

enum class Error {
    None,
    Identifier,
    Vector, ///< cut short, without usable frequencies, or with terms that do not match them
    Antenna,
};

QByteArray encode(const CALIBRATION& record);
/// For a reader with that many antennas. The record is changed only on success.
Error read(QIODevice& file, int antennaCount, CALIBRATION& record);

} // namespace CalibrationFile
