#pragma once

#include "RedrawThrottle.h"

#include <qwt_plot.h>

class QwtPlotCurve;

/// Plots the most recent temperatures over their sample numbers.
class TemperaturePlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit TemperaturePlot(QWidget* parent = nullptr);

    /// The next reading is sample 0.
    void clearData();
    void addReading(double celsius);

private:
    void redraw();

    QwtPlotCurve* m_curve;
    QVector<QPointF> m_readings; // oldest first
    uint m_sampleCount = 0;
    RedrawThrottle m_throttle{[this] { redraw(); }};
};
