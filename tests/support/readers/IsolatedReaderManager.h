#pragma once

#include "FakeHidApi.h"
#include "QkivHotPlugMonitor.h"
#include "QkivReaderManager.h"

/// A real reader manager that sees none of the machine's ports and USB devices, only what a test
/// puts here.
struct IsolatedReaderManager
{
    QList<QkivSerialPortEntry> ports;
    FakeHidApi hid;
    QkivHotPlugMonitor hotPlug;
    QkivReaderManager manager{[this] { return ports; }, hid, hotPlug};
};
