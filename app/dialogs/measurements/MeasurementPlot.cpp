/*
 * Owns the curves and draws them in two stages: a changed curve calls requestReplot(), and
 * replot() later copies the points of all curves into Qwt and draws once.
 */
#include "MeasurementPlot.h"

#include "Export.h"

#include <qwt_picker_machine.h>
#include <qwt_plot_picker.h>

MeasurementPlot::MeasurementPlot(QWidget* parent)
    : QwtPlot(parent)
{
}

MeasurementCurve* MeasurementPlot::addCurve(const QString& title, const QPen& pen)
{
    // Held by pointer, so the returned address stays valid when the vector grows.
    MeasurementCurve* curve = m_curves.emplace_back(std::make_unique<MeasurementCurve>(this)).get();
    curve->setTitle(title);
    curve->setPen(pen);
    return curve;
}

void MeasurementPlot::addPicker()
{
    auto* picker = new QwtPlotPicker(xBottom, yLeft, QwtPicker::CrossRubberBand, QwtPicker::ActiveOnly, canvas());
    picker->setStateMachine(new QwtPickerDragPointMachine);
    picker->setRubberBandPen(QPen(Qt::darkGreen));
    picker->setTrackerPen(QPen(Qt::black));
}

void MeasurementPlot::replot()
{
    // This draw covers a request that is still waiting.
    m_throttle.cancel();
    for (const auto& curve : m_curves)
        curve->setSamples(curve->points());
    QwtPlot::replot();
}

void MeasurementPlot::exportToFile(const QString& namePrefix)
{
    // The throttle may still hold back the newest points, which the file would then lack.
    replot();
    Export::plot(this, window(), "Save Plot to File", namePrefix);
}
