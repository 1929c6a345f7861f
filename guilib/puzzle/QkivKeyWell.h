#pragma once

#include "QkivKeyPiece.h"

/// The cells in which the puzzle's pieces come to rest. Row 0 is the bottom.
class QkivKeyWell
{
public:
    static constexpr int Columns = 10;
    static constexpr int Rows = 22;

    QkivKeyShape at(QPoint cell) const { return m_rows[cell.y()][cell.x()]; }

    bool fits(const QkivKeyPiece& piece, QPoint position) const;
    void place(const QkivKeyPiece& piece, QPoint position);
    /// Lets the rows above them sink, and returns how many went.
    int removeFullRows();

private:
    using Row = std::array<QkivKeyShape, Columns>;

    std::array<Row, Rows> m_rows{};
};
