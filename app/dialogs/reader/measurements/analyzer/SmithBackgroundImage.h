#pragma once

#include <QPixmap>

#include <qwt_plot_item.h>

/// The picture of the Smith chart, drawn as the largest square in the middle of the canvas.
///
/// Scaling the large picture is slow, so the scaled copy is kept for the canvas it was made for.
/// All charts share that copy: the pages of the network analyzer have plots of the same size.
class SmithBackgroundImage : public QwtPlotItem
{
public:
    SmithBackgroundImage();

    /// Half the ranges of x and y that put the unit circle on the outer circle of the chart drawn
    /// on a canvas of that size.
    static QSizeF halfRanges(const QSizeF& canvas);

    /// The scaled copy that the last draw used, and where it went.
    static const QPixmap& scaledPicture() { return *_pixmap; }
    static QRect pixmapRect() { return _pixmapRect; }

    int rtti() const override { return Rtti_PlotUserItem + 1; }
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;

private:
    QPixmap m_picture;

    static QPixmap* _pixmap; // never freed, as a static pixmap would be destroyed after the application
    static QRect _pixmapRect;
    static QRectF _canvasRect;
};
