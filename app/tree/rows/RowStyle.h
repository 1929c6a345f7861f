#pragma once

#include <QBrush>
#include <QFont>
#include <QPixmap>

/// The fonts, fills and pictures that the rows of the tree and their property tables share.
namespace RowStyle {

constexpr int Centered = Qt::AlignCenter;
constexpr int LeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
constexpr QColor DarkBlue(12, 8, 92);

QFont font(int pointSize, QFont::Weight weight);
QPixmap picture(const QString& resourcePath);

/// The colour at the top, white at the given height in pixels.
QBrush fadeToWhite(const QColor& color, int height = 50);
QBrush subheadingFill();

} // namespace RowStyle
