#pragma once

#include "MeasurementPlot.h"

class QwtColorMap;
class QwtMatrixRasterData;
class QwtPlotSpectrogram;

/// A colour map of read counts over attenuation and frequency.
class ReadCountPlot : public MeasurementPlot
{
    Q_OBJECT

public:
    explicit ReadCountPlot(QWidget* parent = nullptr);

    /// Sets the axes, and leaves the picture as it is.
    void setRanges(const QwtInterval& attenuations, const QwtInterval& megahertz);
    /// Spreads a grid over the current ranges, row 0 at the lowest frequency; until a point has its
    /// count, it is not drawn.
    void beginCounts(int rows, int columns);
    void setCount(int row, int column, int count);
    void clearCounts();

private:
    static QwtColorMap* colorMap();
    void scaleColours(double highestCount);

    QwtPlotSpectrogram* m_spectrogram;
    QwtMatrixRasterData* m_counts = nullptr; // owned by the spectrogram
    double m_highestCount = 1;
    QwtInterval m_attenuations;
    QwtInterval m_megahertz;
};
