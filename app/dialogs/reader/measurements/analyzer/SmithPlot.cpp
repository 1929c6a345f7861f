#include "SmithPlot.h"

#include "SmithBackgroundImage.h"

#include <qwt_plot_layout.h>
#include <qwt_scale_map.h>

SmithPlot::SmithPlot(QWidget* parent)
    : MeasurementPlot(parent)
{
    enableAxis(xBottom, false);
    enableAxis(yLeft, false);
    setCanvasBackground(Qt::white);
    plotLayout()->setCanvasMargin(0);
}

void SmithPlot::rescaleSmithPlot()
{
    scaleAxes();
    replot();
}

// However the canvas got its size, the picker takes its coordinates from the axes.
void SmithPlot::updateLayout()
{
    MeasurementPlot::updateLayout();
    scaleAxes();
}

// An exported document has another shape than the window. With the window's scales the trace
// would not lie on the chart there, so they are worked out for whatever is drawn on.
void SmithPlot::drawItems(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap /*maps*/[axisCnt]) const
{
    if (canvasRect.isEmpty())
        return;
    const QSizeF half = SmithBackgroundImage::halfRanges(canvasRect.size());
    QwtScaleMap maps[axisCnt];
    maps[xBottom].setScaleInterval(-half.width(), half.width());
    maps[xBottom].setPaintInterval(canvasRect.left(), canvasRect.right());
    maps[yLeft].setScaleInterval(-half.height(), half.height());
    maps[yLeft].setPaintInterval(canvasRect.bottom(), canvasRect.top());
    MeasurementPlot::drawItems(painter, canvasRect, maps);
}

void SmithPlot::scaleAxes()
{
    const QSize size = canvas()->contentsRect().size();
    if (size.isEmpty())
        return;
    const QSizeF half = SmithBackgroundImage::halfRanges(size);
    setAxisScale(xBottom, -half.width(), half.width());
    setAxisScale(yLeft, -half.height(), half.height());
    updateAxes();
}
