#pragma once

#include "MeasurementPlot.h"

/// A plot of reflection coefficients, imaginary over real part, in front of a Smith chart.
class SmithPlot : public MeasurementPlot
{
    Q_OBJECT

public:
    explicit SmithPlot(QWidget* parent = nullptr);

    void updateLayout() override;
    void drawItems(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const override;

private:
    void rescaleSmithPlot();
};
