#pragma once

#include <QHeaderView>
#include <QTableWidget>

/// Gives a table low rows and these column widths, but no less than its font and its headers need.
inline void makeCompact(QTableWidget* table, std::initializer_list<int> columnWidths)
{
    constexpr int LowestRow = 17;
    constexpr int RowPadding = 3;
    const int rowHeight = qMax(LowestRow, table->fontMetrics().height() + RowPadding);
    table->verticalHeader()->setMinimumSectionSize(rowHeight);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);

    QHeaderView* header = table->horizontalHeader();
    int column = 0;
    for (const int width : columnWidths) {
        header->resizeSection(column, qMax(width, header->sectionSizeHint(column)));
        ++column;
    }
}
