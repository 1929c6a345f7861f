#pragma once

#include "ColumnShares.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <QVector>

/// A tree view whose columns take fixed shares of its width, and that reports a left click beside
/// its items.
class TreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    /// Takes effect at the next resize.
    void setColumnPercentWidth(int column, uchar percent);
    /// Keeps a column with a share from getting narrower than this.
    void setColumnMinimumWidth(int column, int width);

    /// Wide enough for the minimum widths and a scroll bar.
    QSize sizeHint() const override;

    /// Invalid for a row that is not on screen, while no more than one row can be selected.
    /// Placing a row needs the height of every row between it and the first one shown, and after
    /// each layout that is a size hint for each of them: in a large tree, seconds whenever the
    /// current row or the selection leaves a row far away.
    QRect visualRect(const QModelIndex& index) const override;

    /// Forgets that these rows are expanded, so that the model can take them out in a change of its
    /// layout; emits collapsed() for each that was. False, and nothing forgotten, while the current
    /// row, a selected one or the root is among them or under them, since Qt follows those on a
    /// removal alone, and for a moment after a press of the left button.
    bool letGoOfRows(const QModelIndexList& rows);

    void setModel(QAbstractItemModel* model) override;
    void setRootIndex(const QModelIndex& index) override;
    void doItemsLayout() override;

signals:
    /// Emitted before the click clears the selection.
    void clickedIntoFreeSpace();

protected:
    /// Estimated from the height of the top row, for the same reason: only the painting of the
    /// background and a mouse press and drag ask for it.
    int verticalOffset() const override;
    /// Qt looks for a changed row among all the rows that are laid out, from the last one it looked
    /// at: in a large tree, hundreds of thousands of rows for a row far from those on screen, such
    /// as a reader's, whose counts change on every tick. While only rows on screen are placed, a
    /// row that is not on screen is left to be painted when it comes into view. Finding the rows
    /// on screen would lay out all rows at once while a layout is due: then Qt's own handling,
    /// which leaves it all to that layout, is used.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool placesOnlyRowsOnScreen() const;
    bool isOnScreen(const QModelIndex& index) const;
    void noteLayoutDue();

    // Set by every change of the model's shape, which may have made Qt put off a layout until the
    // event loop turns; at the latest, that turn ends it.
    bool m_layoutDue = false;
    QElapsedTimer m_sincePress;
    QTimer m_layoutDueEnds;
    QVector<QMetaObject::Connection> m_modelConnections;
    ColumnShares m_shares;
};
