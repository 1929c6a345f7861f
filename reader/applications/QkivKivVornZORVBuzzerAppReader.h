/*
 * Declares a reader whose one application setting, the buzzer frequency, is read and written as a
 * whole SETTINGS value.
 */
#pragma once

#include "QkivKivVornApplicationReader.h"

/// A reader with a buzzer.
class QkivKivVornZORVBuzzerAppReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    struct SETTINGS
    {
        ushort appBuzzerFrequency = 0; ///< Hz
    };

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result getSettings(SETTINGS& settings);
    QkivGlobal::Result setSettings(const SETTINGS& settings);
};
