#pragma once

#include "RowTable.h"

#include <QVector>

#include <memory>

class TreeItem;

/// The children of one row, in the order that the view shows them. Rows gone during a change of
/// the model's layout are null until it is over.
///
/// An index of the view points to the list that its row stands in. The view asks for each of its
/// rows again at every layout, and that way it can be answered from the lists alone, without a
/// look at the rows themselves, which lie all over the memory.
struct ShownChildren
{
    const TreeItem* parent = nullptr;
    ShownChildren* up = nullptr; // the list that the parent stands in; null for the root's
    QVector<TreeItem*> rows;
    // The lists of the rows, in step with them, once one is known: the view asks for the children
    // of every expanded row at every layout, and a look-up by row would cost two reads far away for
    // each. Empty while none is known. Each entry is null, unlisted() or the live list of its row:
    // a row's list is let go of only once the row has left this list, or left a gap.
    mutable QVector<ShownChildren*> below;
    mutable std::unique_ptr<RowTable> rowOf; // of many rows only; filled again when a row is missed after a change
    mutable int parentRow = -1;              // where the parent stood in the list above when last asked
    qint8 depth = 0;                         // of the rows: readers stand at 0
    bool ofValues = false;                   // the values under an information row, which have no children of their own
    mutable bool rowsKnown = false;
    bool hasGaps = false;
    mutable int lastAhead = -1; // the row that prefetchAhead was last asked for

    /// -1 for a row that is not in the list.
    int rowIn(const TreeItem* item) const;
    /// Null while the row's list is not known.
    ShownChildren* belowAt(int row) const
    {
        ShownChildren* list = row < below.size() ? below[row] : nullptr;
        return list == unlisted() ? nullptr : list;
    }
    /// The row's list, or unlisted() for a row without one that was seen to have children.
    ShownChildren* markBelow(int row) const { return row < below.size() ? below[row] : nullptr; }
    void setBelow(int row, ShownChildren* list) const;
    /// Asks the memory in advance for the lists of the rows a few places after this one, and for the
    /// lists of their rows, while the rows are asked for in their order, as the view lays them out.
    /// It reads the lists of the rows on the way, never the rows.
    void prefetchAhead(int row) const;
    /// Stands in the lists of the rows for a row that had children when last asked and has no list
    /// of them: the view asks every row that it lays out whether it has any, and the row itself lies
    /// far away in the memory. A list that is made takes its place.
    static ShownChildren* unlisted() { return &s_unlisted; }
    // Change the rows and their lists together, and forget where the rows stand.
    void insertRows(int at, TreeItem* const* first, int count);
    void removeRows(int at, int count);
    /// The rows at these places, in ascending order, go behind all others, in their order. Not
    /// while the list has gaps.
    void moveToEnd(const QVector<int>& at);
    /// The rows at these places, in ascending order, leave. Not while the list has gaps.
    void removeRows(const QVector<int>& at);
    void leaveGap(int at);
    void closeGaps();

private:
    static ShownChildren s_unlisted;
};
