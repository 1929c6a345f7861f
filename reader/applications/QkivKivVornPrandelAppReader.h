#pragma once

#include "QkivKivVornApplicationReader.h"

/// A dongle with buzzer and vibration, whose newer application can also act as a keyboard.
class QkivKivVornPrandelAppReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    struct SETTINGS
    {
        quint32 deleteTime = 0;        ///< ms
        ushort appBuzzerFrequency = 0; ///< Hz
        uchar appPlayBuzz = 0;         ///< not 0 is on
        ushort appBuzzTime = 0;        ///< ms
        uchar appPlayVibr = 0;         ///< not 0 is on
        ushort appVibrTime = 0;        ///< ms
        ushort attenuation = 0;        ///< steps
        ushort powerSafeTime = 0;      ///< ms
        uchar prependEnter = 0;        ///< not 0 is on
        uchar appendEnter = 0;         ///< not 0 is on
        uchar hidEnabled = 0;          ///< not 0 is on
    };

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result getSettings(SETTINGS& settings);
    QkivGlobal::Result setSettings(const SETTINGS& settings);
    /// Whether the settings from `attenuation` on exist; if not, they are neither read nor written.
    bool hasKeyboardSettings() const;
};
