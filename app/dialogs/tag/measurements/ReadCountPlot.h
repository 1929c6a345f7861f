#pragma once

#include "MeasurementPlot.h"

class QwtColorMap;
class QwtPlotSpectrogram;

/// A colour map of read counts over attenuation and frequency.
class ReadCountPlot : public MeasurementPlot
{
    Q_OBJECT

public:
    explicit ReadCountPlot(QWidget* parent = nullptr);

    /// Sets the axes, and leaves the picture as it is.
    void setRanges(const QwtInterval& attenuations, const QwtInterval& megahertz);
    /// Fills the current ranges. The counts go row by row from the lowest frequency.
    void setCounts(const QVector<double>& counts, int columns);
    void clearCounts();

private:
    static QwtColorMap* colorMap();
    void scaleColours(double highestCount);

    QwtPlotSpectrogram* m_spectrogram;
    QwtInterval m_attenuations;
    QwtInterval m_megahertz;
};
