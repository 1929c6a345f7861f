#include "ToyPlot.h"

#include <qwt_legend.h>
#include <qwt_plot_curve.h>

namespace {
constexpr double WindowMs = 20000;
constexpr double ChainBaseline = 2; // lifts its curve above the motor's
constexpr double Height = 4;
constexpr int PenWidth = 2;
} // namespace

ToyPlot::ToyPlot(QWidget* parent)
    : QwtPlot(parent)
    , m_motorCurve(addCurve(tr("Motor"), Qt::red))
    , m_chainCurve(addCurve(tr("Chain"), Qt::blue))
{
    insertLegend(new QwtLegend(this), BottomLegend);
    enableAxis(xBottom, false);
    enableAxis(yLeft, false);
    setAxisScale(yLeft, 0, Height);
    resetPlot();
}

void ToyPlot::addSample(double timeMs, bool motorOn, bool chainOn)
{
    m_samples.push_back({timeMs, motorOn, chainOn});
    while (m_samples.size() > 1 && m_samples[1].timeMs < timeMs - WindowMs)
        m_samples.pop_front();
}

void ToyPlot::updatePlot()
{
    QVector<QPointF> motor;
    QVector<QPointF> chain;
    for (const Sample& sample : m_samples) {
        motor.append({sample.timeMs, sample.motorOn ? 1.0 : 0.0});
        chain.append({sample.timeMs, ChainBaseline + (sample.chainOn ? 1.0 : 0.0)});
    }
    m_motorCurve->setSamples(motor);
    m_chainCurve->setSamples(chain);

    const double endMs = m_samples.empty() ? WindowMs : std::max(m_samples.back().timeMs, WindowMs);
    setAxisScale(xBottom, endMs - WindowMs, endMs);
    replot();
}

void ToyPlot::resetPlot()
{
    m_samples.clear();
    updatePlot();
}

QwtPlotCurve* ToyPlot::addCurve(const QString& title, const QColor& colour)
{
    auto* curve = new QwtPlotCurve(title);
    curve->setPen(colour, PenWidth);
    curve->attach(this);
    return curve;
}
