/*
 * Builds pieces from a constant table and turns them into well cells. Offsets count y downwards,
 * as on the screen, while well rows count upwards, so cellsAt() changes the sign.
 */
#include "QkivKeyPiece.h"

#include <QRandomGenerator>

namespace {

struct ShapeData
{
    QkivKeyPiece::Squares squares;
    QRgb colour;
};

// Indexed by QkivKeyShape.
constexpr ShapeData Shapes[] = {
    {{{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, qRgb(0, 0, 0)},
    {{{{0, -1}, {0, 0}, {-1, 0}, {-1, 1}}}, qRgb(204, 102, 102)},
    {{{{0, -1}, {0, 0}, {1, 0}, {1, 1}}}, qRgb(102, 204, 102)},
    {{{{0, -1}, {0, 0}, {0, 1}, {0, 2}}}, qRgb(102, 102, 204)},
    {{{{-1, 0}, {0, 0}, {1, 0}, {0, 1}}}, qRgb(204, 204, 102)},
    {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, qRgb(204, 102, 204)},
    {{{{-1, -1}, {0, -1}, {0, 0}, {0, 1}}}, qRgb(102, 204, 204)},
    {{{{1, -1}, {0, -1}, {0, 0}, {0, 1}}}, qRgb(218, 170, 0)},
};

} // namespace

QColor QkivKeyPiece::colourOf(QkivKeyShape shape)
{
    return Shapes[static_cast<int>(shape)].colour;
}

void QkivKeyPiece::setShape(QkivKeyShape shape)
{
    m_shape = shape;
    m_squares = Shapes[static_cast<int>(shape)].squares;
}

void QkivKeyPiece::setRandomShape()
{
    static QRandomGenerator unseeded;
    // Starts at 1 to skip None; the upper bound, 8, is excluded.
    setShape(static_cast<QkivKeyShape>(unseeded.bounded(1, static_cast<int>(std::size(Shapes)))));
}

QkivKeyPiece::Squares QkivKeyPiece::cellsAt(QPoint position) const
{
    Squares cells = m_squares;
    // At position (6, 20) the offset (0, -1) becomes cell (6, 21), one row higher.
    for (QPoint& cell : cells)
        cell = position + QPoint(cell.x(), -cell.y());
    return cells;
}

QRect QkivKeyPiece::bounds() const
{
    QRect bounds;
    for (const QPoint& square : m_squares)
        bounds |= QRect(square, square);
    return bounds;
}

QkivKeyPiece QkivKeyPiece::rotated(int direction) const
{
    QkivKeyPiece piece = *this;
    // A square is not centred on its origin, so turning would shift it.
    if (m_shape != QkivKeyShape::Square) {
        // Direction 1 takes (1, 0) to (0, -1), a quarter turn to the left; -1 takes it to (0, 1).
        for (QPoint& square : piece.m_squares)
            square = QPoint(square.y(), -square.x()) * direction;
    }
    return piece;
}
