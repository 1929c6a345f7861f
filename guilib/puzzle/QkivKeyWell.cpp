/*
 * Checks and stores pieces as cells; place() tests nothing, so its position must have passed
 * fits().
 */
#include "QkivKeyWell.h"

#include <algorithm>

bool QkivKeyWell::fits(const QkivKeyPiece& piece, QPoint position) const
{
    const QkivKeyPiece::Squares cells = piece.cellsAt(position);
    return std::all_of(cells.begin(), cells.end(), [this](QPoint cell) {
        // The range is tested first, because at() does not check its index.
        return QRect(0, 0, Columns, Rows).contains(cell) && at(cell) == QkivKeyShape::None;
    });
}

void QkivKeyWell::place(const QkivKeyPiece& piece, QPoint position)
{
    for (const QPoint& cell : piece.cellsAt(position))
        m_rows[cell.y()][cell.x()] = piece.shape();
}

int QkivKeyWell::removeFullRows()
{
    const auto freed = std::remove_if(m_rows.begin(), m_rows.end(), [](const Row& row) {
        return std::find(row.begin(), row.end(), QkivKeyShape::None) == row.end();
    });
    // The kept rows have moved down in order; those left at the top still hold old squares.
    std::fill(freed, m_rows.end(), Row{});
    return static_cast<int>(m_rows.end() - freed);
}
