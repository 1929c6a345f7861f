/*
 * Keeps the last 49 temperatures and draws them against a running sample number. addReading()
 * stores a value and asks the throttle for a redraw, while clearData() redraws directly.
 */
#include "TemperaturePlot.h"

#include "PlotStyle.h"

#include <qwt_plot_curve.h>

namespace {

constexpr int MaxReadings = 49;
constexpr double InitialSampleAxisEnd = 50;
// The temperature axis always covers this range.
constexpr double AxisFloorCelsius = 0;
constexpr double AxisCeilingCelsius = 50;
constexpr int CurveWidth = 2;

} // namespace

TemperaturePlot::TemperaturePlot(QWidget* parent)
    : QwtPlot(parent)
    , m_curve(new QwtPlotCurve(tr("Temperature [°C]")))
{
    m_curve->setPen(Qt::red, CurveWidth);
    // The plot owns an attached curve and deletes it.
    m_curve->attach(this);

    PlotStyle::addGridAndLegend(this);
    setAxisTitle(yLeft, tr("Temperature"));
    setAxisTitle(xBottom, tr("Samples"));
}

void TemperaturePlot::clearData()
{
    m_readings.clear();
    m_sampleCount = 0;
    redraw();
}

void TemperaturePlot::addReading(double celsius)
{
    m_readings.append(QPointF(m_sampleCount++, celsius));
    if (m_readings.size() > MaxReadings)
        m_readings.removeFirst();
    m_throttle.request();
}

void TemperaturePlot::redraw()
{
    // Up to 49 readings the axis stays at 0 to 50; with the 50th, samples 1 to 49 remain and the
    // axis runs from 1 to 49. The count test also keeps first() away from an empty list.
    if (m_sampleCount > MaxReadings)
        setAxisScale(xBottom, m_readings.first().x(), m_readings.last().x());
    else
        setAxisScale(xBottom, 0, InitialSampleAxisEnd);

    // Outliers widen the range: a reading of -5 gives -5 to 50.
    double lowest = AxisFloorCelsius;
    double highest = AxisCeilingCelsius;
    for (const QPointF& reading : qAsConst(m_readings)) {
        lowest = qMin(lowest, reading.y());
        highest = qMax(highest, reading.y());
    }
    setAxisScale(yLeft, lowest, highest);

    m_curve->setSamples(m_readings);
    replot();
}
