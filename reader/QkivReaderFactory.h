#pragma once

#include "QkivDeviceType.h"

#include <memory>

class QIODevice;
class QkivKivReader;

/// Finds out which reader is on a connection and makes the matching reader object.
class QkivReaderFactory
{
public:
    /// Takes an open device. The reader is not yet initialised; it is null, and the device closed,
    /// when no reader of a known family answers.
    static std::unique_ptr<QkivKivReader> createReader(std::unique_ptr<QIODevice> device, QkivGlobal::DeviceType type);
};
