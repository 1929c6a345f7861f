#pragma once

#include <qwt_plot_curve.h>

class MeasurementPlot;

/// A curve that takes its points one by one. Each change asks its plot for a redraw.
class MeasurementCurve : public QwtPlotCurve
{
public:
    explicit MeasurementCurve(MeasurementPlot* owner);

    const QVector<QPointF>& points() const { return m_points; }
    void setPoints(const QVector<QPointF>& points);
    void clear() { setPoints({}); }
    /// Leaves out a point that cannot be drawn.
    void append(double x, double y);
    /// Keeps the highest y for each x.
    void holdMaximum(double x, double y);

private:
    MeasurementPlot* m_owner;
    QVector<QPointF> m_points;
};
