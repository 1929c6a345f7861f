#pragma once

#include "QkivKivVornApplicationReader.h"

/// A reader that types the ids of the tags it finds, as a USB keyboard.
class QkivKivVornHidKeyboardReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    struct SETTINGS
    {
        ushort attenuation = 0;   ///< steps
        ushort powerSafeTime = 0; ///< ms
        bool prependEnter = false;
        bool appendEnter = false;
        quint32 deleteTime = 0; ///< ms
    };

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result getSettings(SETTINGS& settings);
    QkivGlobal::Result setSettings(const SETTINGS& settings);
};
