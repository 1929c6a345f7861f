#pragma once

#include "QkivKivVornApplicationReader.h"

/// A reader that tries to detect a tag until a time-out.
class QkivKivVornStennicReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    struct SETTINGS
    {
        quint32 appScanTimeout = 0; ///< ms
    };

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result getSettings(SETTINGS& settings);
    QkivGlobal::Result setSettings(const SETTINGS& settings);
    QkivGlobal::Result startDetection();
};
