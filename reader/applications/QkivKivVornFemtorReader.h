#pragma once

#include "QkivKivVornApplicationReader.h"

/// A reader that reads the temperature of tags by itself.
class QkivKivVornFemtorReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    struct SETTINGS
    {
        bool autoTempRead = false;
        ushort estimatedTagProcessTime = 0; ///< µs
    };

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result getSettings(SETTINGS& settings);
    QkivGlobal::Result setSettings(const SETTINGS& settings);
};
