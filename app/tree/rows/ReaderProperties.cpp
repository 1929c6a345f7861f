/*
 * Answers what the property table of a reader row shows, by asking the reader afresh at each call;
 * apart from the fixed titles, nothing is kept here. The layout gives the titles, and four
 * functions take the reader and a row number and choose the text, tool tip, font and colour of
 * that row's value. They share only the Row numbering, so each can be called alone and in any
 * order.
 */
#include "ReaderProperties.h"

#include "Permissions.h"
#include "Reader.h"
#include "RowStyle.h"

#include <QTextDocument>

using namespace QkivGlobal;

namespace ReaderProperties {
namespace {

// The width counts the digits after "0x" and is a minimum: 42 with 8 digits gives "0x0000002a",
// and a longer number is not cut.
QString hexadecimal(quint64 value, int digits)
{
    return QStringLiteral("0x%1").arg(value, digits, 16, QChar('0'));
}

/// A tool tip takes text for HTML if it looks like it.
QString asPlainToolTip(const QString& text)
{
    // The conversion escapes the markup characters, so that they appear as written; other text
    // passes unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

} // namespace

const InformationLayout& layout()
{
    // The titles stand in the order of Row, from Heading at 0 to DynamicInformations at 27. A row
    // added to one must be added at the same place in the other, or the later titles stand beside
    // the wrong values. The table is built at the first call and lives until the program exits, so
    // the reference stays valid.
    static const InformationLayout layout{{"Reader",
                                           "Common",
                                           "Reader Serial",
                                           "Reader Serial Dec",
                                           "Reader Type",
                                           "Reader Module",
                                           "Antenna Count",
                                           "Interface",
                                           "Hardware Revision",
                                           "Software Revision",
                                           "Bootloader Revision",
                                           "Current Tag Type",
                                           "System",
                                           "Action",
                                           "State",
                                           "Status Register",
                                           "GPIO Pins",
                                           "Attached at",
                                           "Application",
                                           "Reader Name",
                                           "Location",
                                           "Current Read",
                                           "Different Tags",
                                           "Read Count",
                                           "Read Rate",
                                           "Max. Read Rate",
                                           "Dropped Reads",
                                           "Dynamic Informations"},
                                          {Heading},
                                          {Common, FirmwareSection, CurrentRead, DynamicInformations}};
    return layout;
}

QString value(const Reader& reader, int row)
{
    switch (row) {
    case Serial:
        return reader.serialNumber();
    case SerialDecimal:
        return QString::number(reader.serialNumberExact());
    case Type:
        return reader.readerTypeExactString();
    case Module:
        return reader.readerModuleString();
    case AntennaCount:
        return QString::number(reader.antennaCount());
    case Interface:
        return reader.deviceName();
    case HardwareRevision:
        return reader.hardwareRevisionString();
    case SoftwareRevision:
        return reader.softwareRevisionString();
    case BootloaderRevision:
        return reader.bootloaderRevisionString();
    case TagType:
        return reader.tagTypeString();
    case System:
        return reader.currentSystemString();
    case Action:
        return reader.currentActionString();
    case State:
        return reader.currentStateString();
    case StatusRegister:
        // 16 digits hold 64 bits; the 8 of the GPIO pins below hold 32.
        return hexadecimal(reader.statusRegister(), 16);
    case GpioPins:
        return hexadecimal(reader.gpioValues(), 8);
    case Name:
        return reader.readerName();
    case Location:
        return reader.readerLocation();
    // Headings end here, and so do rows the reader cannot answer, such as the attach time, the
    // counts and the rates.
    default:
        return {};
    }
}

QVariant valueToolTip(const Reader& reader, int row)
{
    if (!Permissions::d->readerAdvancedSettings())
        return {};
    // Only the revision of the system now running gets the detailed tip; any system other than the
    // firmware counts as the bootloader here.
    const Row runningRevision = reader.currentSystem() == SYSTEM_FIRMWARE ? SoftwareRevision : BootloaderRevision;
    if (row == runningRevision)
        return asPlainToolTip(reader.advancedSoftwareRevisionString());
    if (row == StatusRegister)
        return reader.statusRegisterBitDescriptions().join('\n');
    return {};
}

QFont valueFont(const Reader& reader, int row)
{
    const bool unreachable = reader.currentState() == STATE_OFFLINE || reader.currentState() == STATE_NOT_RESPONDING;
    // Bold marks a reader that is in its bootloader or cannot be reached, each on its own row
    // only.
    const bool stressed =
        (row == System && reader.currentSystem() == SYSTEM_BOOTLOADER) || (row == State && unreachable);
    return RowStyle::font(11, stressed ? QFont::Bold : QFont::Normal);
}

QBrush valueColor(const Reader& reader, int row)
{
    // Every state but online is red, whereas valueFont makes only the two unreachable ones bold.
    if (row == State)
        return reader.currentState() == STATE_ONLINE ? Qt::darkGreen : Qt::darkRed;
    if (row != Action)
        return Qt::black;
    if (reader.currentAction() == ACTION_IDLE)
        return Qt::darkYellow;
    // Red is left for any action that is neither idle nor scanning.
    return reader.currentAction() == ACTION_SCANNING ? Qt::darkBlue : Qt::darkRed;
}

} // namespace ReaderProperties
