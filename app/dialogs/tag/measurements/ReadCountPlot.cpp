#include "ReadCountPlot.h"

#include <qwt_color_map.h>
#include <qwt_matrix_raster_data.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_scale_widget.h>

namespace {

constexpr int ColourBarWidth = 10;

/// A single row or column needs some room to be seen.
QwtInterval widened(const QwtInterval& range)
{
    constexpr double Margin = 0.5;
    return range.isNull() ? QwtInterval(range.minValue() - Margin, range.maxValue() + Margin) : range;
}

} // namespace

ReadCountPlot::ReadCountPlot(QWidget* parent)
    : MeasurementPlot(parent)
    , m_spectrogram(new QwtPlotSpectrogram)
{
    m_spectrogram->setRenderThreadCount(0);
    m_spectrogram->setColorMap(colorMap());
    m_spectrogram->attach(this);

    setAxisTitle(xBottom, "Attenuation (steps)");
    setAxisTitle(yLeft, "Frequency (MHz)");
    setAxisTitle(yRight, "Read Count");
    setAxisMaxMinor(xBottom, 0);
    setAxisMaxMinor(yLeft, 0);
    enableAxis(yRight);
    axisWidget(yRight)->setColorBarEnabled(true);
    axisWidget(yRight)->setColorBarWidth(ColourBarWidth);
    plotLayout()->setAlignCanvasToScales(true);
    clearCounts();
}

void ReadCountPlot::setRanges(const QwtInterval& attenuations, const QwtInterval& megahertz)
{
    m_attenuations = widened(attenuations);
    m_megahertz = widened(megahertz);
    setAxisScale(xBottom, m_attenuations.minValue(), m_attenuations.maxValue());
    setAxisScale(yLeft, m_megahertz.minValue(), m_megahertz.maxValue());
    requestReplot();
}

void ReadCountPlot::setCounts(const QVector<double>& counts, int columns)
{
    const double highestCount = std::max(1.0, *std::max_element(counts.begin(), counts.end()));
    auto* raster = new QwtMatrixRasterData;
    raster->setResampleMode(QwtMatrixRasterData::BilinearInterpolation);
    raster->setInterval(Qt::XAxis, m_attenuations);
    raster->setInterval(Qt::YAxis, m_megahertz);
    raster->setInterval(Qt::ZAxis, {0, highestCount});
    raster->setValueMatrix(counts, columns);
    m_spectrogram->setData(raster);
    scaleColours(highestCount);
    replot();
}

void ReadCountPlot::clearCounts()
{
    m_spectrogram->setData(nullptr);
    scaleColours(1);
    requestReplot();
}

// Whoever gets a map takes it over.
QwtColorMap* ReadCountPlot::colorMap()
{
    auto* map = new QwtLinearColorMap(Qt::white, Qt::darkGreen);
    map->addColorStop(0.25, Qt::darkRed);
    map->addColorStop(0.5, Qt::yellow);
    map->addColorStop(0.75, Qt::green);
    return map;
}

void ReadCountPlot::scaleColours(double highestCount)
{
    axisWidget(yRight)->setColorMap({0, highestCount}, colorMap());
    setAxisScale(yRight, 0, highestCount);
}
