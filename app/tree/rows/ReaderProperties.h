#pragma once

#include "TreeItem.h"

class Reader;

/// The property table of a reader row, as far as the reader itself knows the answers.
namespace ReaderProperties {

enum Row {
    Heading,
    Common,
    Serial,
    SerialDecimal,
    Type,
    Module,
    AntennaCount,
    Interface,
    HardwareRevision,
    SoftwareRevision,
    BootloaderRevision,
    TagType,
    System,
    Action,
    State,
    StatusRegister,
    GpioPins,
    AttachedAt,
    FirmwareSection, ///< a reader in its bootloader shows only the rows above this one
    Name,
    Location,
    CurrentRead,
    DifferentTags,
    ReadCount,
    Rate,
    MaxRate,
    DroppedReads,
    DynamicInformations,
};

const InformationLayout& layout();

QString value(const Reader& reader, int row);
QVariant valueToolTip(const Reader& reader, int row);
QFont valueFont(const Reader& reader, int row);
QBrush valueColor(const Reader& reader, int row);

} // namespace ReaderProperties
