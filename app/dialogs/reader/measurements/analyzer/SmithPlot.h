#pragma once

#include "MeasurementPlot.h"

/// A plot of reflection coefficients, imaginary over real part, in front of a Smith chart. Its
/// hidden axes are scaled so that the chart's outer circle is the unit circle.
class SmithPlot : public MeasurementPlot
{
    Q_OBJECT

public:
    explicit SmithPlot(QWidget* parent = nullptr);

    /// Scales the axes to the canvas and replots.
    void rescaleSmithPlot();

    void updateLayout() override;
    void drawItems(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const override;

private:
    void scaleAxes();
};
