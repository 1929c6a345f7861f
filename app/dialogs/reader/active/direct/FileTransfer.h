#pragma once

#include <QtGlobal>

/// What the two sides of the file test agree on. A file travels as an info frame (marker, size,
/// frame count) and then as data frames (number from 1, chunk); each number has 32 bits.
namespace FileTransfer {

constexpr quint32 InfoMarker = 0x84678852;
constexpr quint32 ChunkSize = 32;

/// How far one side has come.
struct Status
{
    quint32 size = 0; ///< 0 until an info frame has passed
    quint32 frameCount = 0;
    quint32 mishaps = 0; ///< the sender's refused attempts, or the receiver's doublets
    quint32 bytes = 0;
    quint32 frames = 0;
    qint64 elapsedMs = 0;
};

} // namespace FileTransfer
