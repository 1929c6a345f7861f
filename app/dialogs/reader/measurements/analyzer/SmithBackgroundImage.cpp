#include "SmithBackgroundImage.h"

#include <qwt_painter.h>

namespace {

// In pixels of the picture.
constexpr QSizeF PictureSize(1026, 1024);
constexpr QSizeF OuterRadius(431, 432);

} // namespace

SmithBackgroundImage::SmithBackgroundImage()
    : m_picture(":/pictures/networkAnalyzer/smithChart")
{
    setZ(0);
}

QSizeF SmithBackgroundImage::halfRanges(const QSizeF& canvas)
{
    const double side = std::min(canvas.width(), canvas.height());
    return {0.5 * canvas.width() / (side / PictureSize.width() * OuterRadius.width()),
            0.5 * canvas.height() / (side / PictureSize.height() * OuterRadius.height())};
}

void SmithBackgroundImage::draw(QPainter* painter, const QwtScaleMap&, const QwtScaleMap&,
                                const QRectF& canvasRect) const
{
    if (canvasRect != m_canvasRect) {
        m_canvasRect = canvasRect;
        const int side = static_cast<int>(std::min(canvasRect.width(), canvasRect.height()));
        m_pixmap = m_picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_pixmapRect = QRect(canvasRect.center().toPoint() - QPoint(side / 2, side / 2), QSize(side, side));
    }
    QwtPainter::drawPixmap(painter, m_pixmapRect, m_pixmap);
}
