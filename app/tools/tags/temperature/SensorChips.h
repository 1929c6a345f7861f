#pragma once

#include <QString>

#include <optional>

class QkivGen2ManipulatorInterface;

/// How the temperature is got out of each kind of sensor tag.
namespace SensorChips {

enum TagType {
    CHIP_AMS_SL900A,
    CHIP_EM4325,
    CHIP_FS_ANDY100,
};

struct Reading
{
    bool answered = false;
    std::optional<double> celsius; ///< an ANDY100 may answer before it has a value
};

/// The short name in curve titles, table rows and messages.
QString prefix(TagType type);
Reading read(TagType type, const QString& tagId, QkivGen2ManipulatorInterface* manipulator);

} // namespace SensorChips
