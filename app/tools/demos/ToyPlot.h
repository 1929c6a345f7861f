#pragma once

#include <qwt_plot.h>

#include <deque>

class QwtPlotCurve;

/// Whether the toy's motor and chain ran, over the last 20 seconds.
class ToyPlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit ToyPlot(QWidget* parent);

    /// Shows at the next updatePlot().
    void addSample(double timeMs, bool motorOn, bool chainOn);

public slots:
    void updatePlot();
    void resetPlot();

private:
    struct Sample
    {
        double timeMs;
        bool motorOn;
        bool chainOn;
    };

    QwtPlotCurve* addCurve(const QString& title, const QColor& colour);

    std::deque<Sample> m_samples; // those in the window, and the last one before it
    QwtPlotCurve* m_motorCurve;
    QwtPlotCurve* m_chainCurve;
};
