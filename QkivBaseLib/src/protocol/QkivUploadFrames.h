#pragma once

#include "QkivByteWriter.h"

/// The frames of a firmware upload, which travel as payloads of the Bootloader command.
namespace Kiv::UploadFrames {

/// A frame's first byte.
enum Mark : quint8 {
    StartMark = 0x55,
    DataMark = 0x88,
    ControlMark = 0x33,
};

enum Flag : quint8 {
    FlagOk = 0x66,
    FlagFinish = 0xF0,
    FlagError = 0x99,
    FlagReset = 0x0F,
};

constexpr int StartFrameSize = 70;
/// The image bytes in every data frame but the last.
constexpr int DataSize = 240;
constexpr quint8 MaxFlow = 255;

/// The bootloader's reply, or the host's error frame.
inline QByteArray controlFrame(quint8 flow, Flag flag)
{
    return QkivByteWriter().u8(ControlMark).u8(flow).u8(flag).bytes();
}

} // namespace Kiv::UploadFrames
