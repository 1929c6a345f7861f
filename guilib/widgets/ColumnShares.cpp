#include "ColumnShares.h"

#include <QHeaderView>

#include <numeric>

namespace {

// One more than 100, so that shares adding up to 100 leave room for the view's frame.
constexpr double WholeWidth = 101;

int stretchedSection(const QHeaderView* header)
{
    for (int visual = header->count() - 1; header->stretchLastSection() && visual >= 0; --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    }
    return -1;
}

} // namespace

void ColumnShares::set(int column, uchar percent, int columnCount)
{
    if (column < 0)
        return;
    m_percents.resize(qMax(columnCount, column + 1));
    m_percents[column] = percent;
}

int ColumnShares::totalMinimumWidth() const
{
    return std::accumulate(m_minimumWidths.begin(), m_minimumWidths.end(), 0);
}

void ColumnShares::apply(QHeaderView* header, int viewWidth, int viewportWidth) const
{
    QMap<int, int> widths;
    for (int column = 0; column < m_percents.size(); ++column) {
        const int share = static_cast<int>(viewWidth / WholeWidth * m_percents[column]);
        if (m_percents[column] != 0)
            widths[column] = qMax(share, m_minimumWidths.value(column, 1));
    }

    int excess = std::accumulate(widths.begin(), widths.end(), 0) - viewportWidth;
    const int stretched = stretchedSection(header);
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        const int spared = qBound(0, excess, *it - m_minimumWidths.value(it.key(), *it));
        excess -= spared;
        // The header never makes a stretched section narrower than the size it was last given, not
        // even when a scroll bar takes part of the viewport; so it gets only its minimum, and the
        // stretch gives it the rest.
        const int least = m_minimumWidths.value(it.key(), header->minimumSectionSize());
        header->resizeSection(it.key(), it.key() == stretched ? qMin(*it - spared, least) : *it - spared);
    }
}
