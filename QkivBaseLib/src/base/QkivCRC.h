#pragma once

#include <QByteArray>

/// The checksums of the wire protocols.
namespace QkivCRC {

/// The XOR of all bytes.
uchar calcXORCS(const QByteArray& data);

/// Polynomial 0x1021, initial value 0xFFFF, not reflected.
quint16 calcCRC16(const char* data, int size);

} // namespace QkivCRC
