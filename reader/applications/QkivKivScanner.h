#pragma once

#include "QkivKivVornApplicationReader.h"

/// A hand scanner with a display.
class QkivKivScanner : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    static constexpr int LcdTextLength = 16;

    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    QkivGlobal::Result setLcdMode(uchar mode);
    /// Takes exactly LcdTextLength characters, which travel as Latin-1.
    QkivGlobal::Result setLcdText(const QString& text);
};
