#include "ColumnShares.h"

#include <QHeaderView>

namespace {

// One more than 100, so that shares adding up to 100 leave room for the view's frame.
constexpr double WholeWidth = 101;

} // namespace

void ColumnShares::set(int column, uchar percent, int columnCount)
{
    if (column < 0)
        return;
    m_percents.resize(qMax(columnCount, column + 1));
    m_percents[column] = percent;
}

void ColumnShares::apply(QHeaderView* header, int viewWidth) const
{
    for (int column = 0; column < m_percents.size(); ++column) {
        if (m_percents[column] != 0)
            header->resizeSection(column, qMax(1, static_cast<int>(viewWidth / WholeWidth * m_percents[column])));
    }
}
