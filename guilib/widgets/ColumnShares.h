#pragma once

#include <QVector>

class QHeaderView;

/// The column widths of a view as percentages of its width. A share of 0 leaves a column alone.
class ColumnShares
{
public:
    void set(int column, uchar percent, int columnCount);
    void apply(QHeaderView* header, int viewWidth) const;

private:
    QVector<uchar> m_percents;
};
