#pragma once

#include "QkivKivVornApplicationReader.h"

/// A diagnostic reader that searches for a tag on its own.
class QkivKivVornQuarvelDiagReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    static constexpr int MaxFilterMaskSize = 32;

    struct SETTINGS
    {
        bool startAutomatic = false;
        bool useFilter = false;
        uchar filterMemBank = 0; ///< a Gen2 bank
        ushort filterAddress = 0;
        QByteArray filterMask; ///< at most MaxFilterMaskSize bytes
        QByteArray passwd;     ///< four bytes
        ushort timeout = 0;
        ushort threshold1 = 0;
        ushort threshold2 = 0;
    };

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result getSettings(SETTINGS& settings);
    QkivGlobal::Result setSettings(const SETTINGS& settings);
    QkivGlobal::Result startAutomaticSearch();
    QkivGlobal::Result stopAutomaticSearch();
    /// The id is written only when the count is not 0.
    QkivGlobal::Result getAutomaticSearchResults(uchar& count, QByteArray& id);
};
