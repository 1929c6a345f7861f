#pragma once

#include "QkivKivVornApplicationReader.h"

/// A reader that reports a detection once it has a minimum count.
class QkivKivVornPlovarReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    struct SETTINGS
    {
        uchar appMinimumDetectCount = 0;
        ushort appTimeout = 0; ///< ms
    };

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result getSettings(SETTINGS& settings);
    QkivGlobal::Result setSettings(const SETTINGS& settings);
    QkivGlobal::Result startDetection();
};
