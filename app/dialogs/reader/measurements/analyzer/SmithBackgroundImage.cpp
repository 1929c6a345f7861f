/*
 * Draws the chart picture as a centred square and tells which axis ranges lay the unit circle on
 * its outer circle, which works only while draw and halfRanges derive the side in the same way.
 */
#include "SmithBackgroundImage.h"

#include <qwt_painter.h>

namespace {

// In pixels of the picture.
constexpr double PictureWidth = 1026;
constexpr double PictureHeight = 1024;
constexpr double OuterRadiusAcross = 431;
constexpr double OuterRadiusDown = 432;

} // namespace

QPixmap* SmithBackgroundImage::_pixmap = nullptr;
QRect SmithBackgroundImage::_pixmapRect;
QRectF SmithBackgroundImage::_canvasRect;

SmithBackgroundImage::SmithBackgroundImage()
    : m_picture(":/pictures/networkAnalyzer/smithChart")
{
    // Created with the first item instead of statically, since a QPixmap needs the application
    // object to exist.
    if (!_pixmap)
        _pixmap = new QPixmap;
    setZ(0);
}

QSizeF SmithBackgroundImage::halfRanges(const QSizeF& canvas)
{
    const int side = static_cast<int>(std::min(canvas.width(), canvas.height())); // as the picture is drawn
    // A canvas of 2052 x 1026 gives side 1026, so the radius across is 431 pixels and the half
    // range 1026 / 431, about 2.38; downwards it is 513 / 432.84, about 1.19.
    return {0.5 * canvas.width() / ((side / PictureWidth) * OuterRadiusAcross),
            0.5 * canvas.height() / ((side * (1 / PictureHeight)) * OuterRadiusDown)};
}

void SmithBackgroundImage::draw(QPainter* painter, const QwtScaleMap&, const QwtScaleMap&,
                                const QRectF& canvasRect) const
{
    // QRectF compares fuzzily.
    if (canvasRect != _canvasRect) {
        _canvasRect = canvasRect;
        const int side = static_cast<int>(std::min(canvasRect.width(), canvasRect.height()));
        *_pixmap = m_picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const int centreX = qRound(canvasRect.x() + canvasRect.width() * 0.5);
        const int centreY = qRound(canvasRect.y() + canvasRect.height() * 0.5);
        // The scaled copy is slightly wider than high, and this square stretches it, hence the
        // separate scales for across and down in halfRanges.
        _pixmapRect = QRect(centreX - side / 2, centreY - side / 2, side, side);
    }
    QwtPainter::drawPixmap(painter, _pixmapRect, *_pixmap);
}
