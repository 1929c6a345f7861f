#pragma once

#include "ColumnShares.h"

#include <QTreeView>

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

signals:
    /// Emitted before the click clears the selection.
    void clickedIntoFreeSpace();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ColumnShares m_shares;
};
