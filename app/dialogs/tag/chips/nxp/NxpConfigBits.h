#pragma once

#include <QString>

/// The configuration word of the NXP chips. Writing it inverts the bits that are written as 1, so a
/// word that was read must never be written back.
namespace NxpConfig {

constexpr int BitCount = 16;

/// The bits of the G2iL+.
enum Bit : ushort {
    Eas = 0x0001,
    ReadProtectTid = 0x0002,
    ReadProtectEpc = 0x0004,
    PrivacyMode = 0x0010,
    DigitalOutput = 0x0020,
    MaxBackscatter = 0x0040,
    TransparentData = 0x0200,
    TransparentMode = 0x0400,
    InvertDigitalOutput = 0x0800,
    BatteryAssisted = 0x4000,
    TamperLoopClosed = 0x8000,
};

constexpr char ReadFailedText[] = "Could not read Control Word";
constexpr char WriteFailedText[] = "Could not set Control Word";
constexpr char ReadPrefix[] = "-- Read Control Word ";
constexpr char SetPrefix[] = "-- Set Control Word ";
constexpr char SetToPrefix[] = "-- Set Control Word to ";
constexpr char InvalidPasswordText[] = QT_TRANSLATE_NOOP("QObject", "The current password is not a valid!");

/// Four lower-case hexadecimal digits.
inline QString hex(ushort word)
{
    return QString::asprintf("%04x", word);
}

/// The status line of a read or write that succeeded.
inline QString okLine(const char* prefix, ushort word)
{
    return prefix + hex(word) + " - OK --";
}

} // namespace NxpConfig
