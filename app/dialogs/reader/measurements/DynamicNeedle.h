#pragma once

#include <qwt_dial_needle.h>

/// A dial's needle whose length shows a level: none at the minimum, the full length at 20 dB.
class DynamicNeedle : public QwtDialSimpleNeedle
{
public:
    static constexpr double Maximum = 20;

    DynamicNeedle();

    void setLevel(double value, double minimum);

protected:
    void drawNeedle(QPainter* painter, double length, QPalette::ColorGroup colorGroup) const override;

private:
    double m_minimum = 0;
    double m_value = 0;
};
