/*
 * Collects points in a vector that the plot hands to Qwt at its next replot(); until then the old
 * samples stay on screen.
 */
#include "MeasurementCurve.h"

#include "MeasurementPlot.h"

#include <cmath>

MeasurementCurve::MeasurementCurve(MeasurementPlot* owner)
    : m_owner(owner)
{
    attach(owner);
}

void MeasurementCurve::setPoints(const QVector<QPointF>& points)
{
    m_points = points;
    m_owner->requestReplot();
}

void MeasurementCurve::append(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    m_points.append({x, y});
    m_owner->requestReplot();
}

void MeasurementCurve::holdMaximum(double x, double y)
{
    // The binary search needs points sorted by x, and inserting at the found place keeps them so:
    // with 1 and 3 held, 2 goes between. Only an exactly equal x counts as held.
    const auto held = std::lower_bound(m_points.begin(), m_points.end(), x,
                                       [](const QPointF& point, double wanted) { return point.x() < wanted; });
    if (held != m_points.end() && held->x() == x)
        held->setY(std::max(held->y(), y));
    else
        m_points.insert(held, {x, y});
    m_owner->requestReplot();
}
