#pragma once

namespace QkivGlobal {

/// The kind of connection to a reader. The numbers travel in job parameters.
enum DeviceType : int {
    DEVICE_SERIAL = 0,
    DEVICE_TCP = 1,
    DEVICE_LOCAL_SOCKET = 2,
    DEVICE_PIPE = 4,
    DEVICE_HID = 5,
};

} // namespace QkivGlobal
