#pragma once

#include <QMap>
#include <QVector>

class QHeaderView;

/// The column widths of a view as percentages of its width. A share of 0 leaves a column alone.
class ColumnShares
{
public:
    void set(int column, uchar percent, int columnCount);
    /// A column whose share is too small for this takes the rest from the columns that can spare it.
    void setMinimumWidth(int column, int width) { m_minimumWidths.insert(column, width); }
    int totalMinimumWidth() const;
    void apply(QHeaderView* header, int viewWidth, int viewportWidth) const;

private:
    QVector<uchar> m_percents;
    QMap<int, int> m_minimumWidths;
};
