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

void ReadCountPlot::beginCounts(int rows, int columns)
{
    m_counts = new QwtMatrixRasterData;
    m_counts->setResampleMode(QwtMatrixRasterData::BilinearInterpolation);
    m_counts->setInterval(Qt::XAxis, m_attenuations);
    m_counts->setInterval(Qt::YAxis, m_megahertz);
    m_counts->setValueMatrix(QVector<double>(rows * columns, qQNaN()), columns);
    m_spectrogram->setData(m_counts);
    m_highestCount = 1;
    scaleColours(m_highestCount);
    requestReplot();
}

void ReadCountPlot::setCount(int row, int column, int count)
{
    if (!m_counts)
        return;
    m_counts->setValue(row, column, count);
    if (count > m_highestCount) {
        m_highestCount = count;
        scaleColours(m_highestCount);
    }
    requestReplot();
}

void ReadCountPlot::clearCounts()
{
    m_spectrogram->setData(nullptr);
    m_counts = nullptr;
    m_highestCount = 1;
    scaleColours(m_highestCount);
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
    if (m_counts)
        m_counts->setInterval(Qt::ZAxis, {0, highestCount});
    axisWidget(yRight)->setColorMap({0, highestCount}, colorMap());
    setAxisScale(yRight, 0, highestCount);
}
