#pragma once

#include <qwt_scale_draw.h>
#include <qwt_text.h>

/// An axis that names only the heights of the bars for a field that is off and one that is on.
class AntennaPowerScaleDraw : public QwtScaleDraw
{
public:
    static constexpr double OffLevel = 1.0;
    static constexpr double OnLevel = 2.0;

    AntennaPowerScaleDraw()
    {
        setTickLength(QwtScaleDiv::MajorTick, 4);
        setTickLength(QwtScaleDiv::MediumTick, 0);
        setTickLength(QwtScaleDiv::MinorTick, 0);
        setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setSpacing(8);
    }

    QwtText label(double v) const override { return QwtText(v == OnLevel ? "ON" : v == OffLevel ? "OFF" : ""); }
};
