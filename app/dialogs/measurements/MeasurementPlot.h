#pragma once

#include "MeasurementCurve.h"
#include "RedrawThrottle.h"

#include <qwt_plot.h>

#include <memory>
#include <vector>

/// The plot of a measurement page. However fast points arrive, it redraws at a fixed rate.
class MeasurementPlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit MeasurementPlot(QWidget* parent = nullptr);

    /// The plot owns the curve, also while it is detached.
    MeasurementCurve* addCurve(const QString& title, const QPen& pen);
    /// Cross hairs with the coordinates, while the mouse is dragged over the canvas.
    void addPicker();

    void requestReplot() { m_throttle.request(); }
    void replot() override;

    /// Asks for a file whose proposed name begins with the prefix.
    void exportToFile(const QString& namePrefix);

private:
    std::vector<std::unique_ptr<MeasurementCurve>> m_curves;
    RedrawThrottle m_throttle{[this] { replot(); }};
};
