/*
 * Scales the needle's length linearly with a stored level; the caller must redraw the dial after
 * setLevel().
 */
#include "DynamicNeedle.h"

#include <cmath>

DynamicNeedle::DynamicNeedle()
    : QwtDialSimpleNeedle(Ray, true, Qt::blue, Qt::red)
{
}

void DynamicNeedle::setLevel(double value, double minimum)
{
    m_value = value;
    m_minimum = minimum;
}

void DynamicNeedle::drawNeedle(QPainter* painter, double length, QPalette::ColorGroup colorGroup) const
{
    // With minimum -50, level -15 and length 100 this gives 35 * 100 / 70 = 50.
    const double scaled = std::trunc((m_value - m_minimum) * length / (Maximum - m_minimum));
    QwtDialSimpleNeedle::drawNeedle(painter, scaled, colorGroup);
}
