#pragma once

#include <QColor>
#include <QRect>

#include <array>

enum class QkivKeyShape {
    None,
    Z,
    S,
    Line,
    T,
    Square,
    L,
    MirroredL,
};

/// One piece of the falling-block puzzle: four squares around an origin.
class QkivKeyPiece
{
public:
    using Squares = std::array<QPoint, 4>;

    static QColor colourOf(QkivKeyShape shape);

    QkivKeyShape shape() const { return m_shape; }
    const Squares& squares() const { return m_squares; }

    void setShape(QkivKeyShape shape);
    /// Every run of the program deals the same sequence.
    void setRandomShape();

    int minX() const { return bounds().left(); }
    int maxX() const { return bounds().right(); }
    int minY() const { return bounds().top(); }
    int maxY() const { return bounds().bottom(); }

    QkivKeyPiece rotatedLeft() const { return rotated(1); }
    QkivKeyPiece rotatedRight() const { return rotated(-1); }

    /// The cells of the well that the piece covers with its origin at the position.
    Squares cellsAt(QPoint position) const;

private:
    QRect bounds() const;
    QkivKeyPiece rotated(int direction) const;

    QkivKeyShape m_shape = QkivKeyShape::None;
    Squares m_squares;
};
