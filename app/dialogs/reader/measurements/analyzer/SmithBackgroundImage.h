#pragma once

#include <QPixmap>

#include <qwt_plot_item.h>

/// The picture of the Smith chart, drawn as the largest square in the middle of the canvas.
class SmithBackgroundImage : public QwtPlotItem
{
public:
    SmithBackgroundImage();

    /// Half the ranges of x and y that put the unit circle on the chart's outer circle.
    static QSizeF halfRanges(const QSizeF& canvas);

    int rtti() const override { return Rtti_PlotUserItem + 1; }
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;

private:
    QPixmap m_picture;

    // Scaling is slow, so it is done only when the canvas changes.
    mutable QPixmap m_pixmap;
    mutable QRect m_pixmapRect;
    mutable QRectF m_canvasRect;
};
