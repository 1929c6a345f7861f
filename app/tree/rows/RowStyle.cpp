#include "RowStyle.h"

#include <QPixmapCache>

namespace RowStyle {

QFont font(int pointSize, QFont::Weight weight)
{
    // The columns are cut for a narrow face; the usual fallback is too wide.
    static const QStringList families{"Tahoma", "Liberation Sans", "DejaVu Sans Condensed"};
    QFont font(families.first(), pointSize, weight);
    font.setFamilies(families);
    return font;
}

QPixmap picture(const QString& resourcePath)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(resourcePath, &pixmap) && pixmap.load(resourcePath))
        QPixmapCache::insert(resourcePath, pixmap);
    return pixmap;
}

QBrush fadeToWhite(const QColor& color, int height)
{
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setStops({{0, color}, {1, Qt::white}});
    return gradient;
}

QBrush subheadingFill()
{
    return fadeToWhite(QColor(150, 153, 162), 45);
}

} // namespace RowStyle
