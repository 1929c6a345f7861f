#pragma once

#include <QtGlobal>

/// How a reader announces itself on USB, as a serial port or as a HID device.
namespace QkivUsbIdentity {

constexpr quint16 VendorId = 0x1325;
constexpr quint16 ProductId = 0xC02A;

} // namespace QkivUsbIdentity
