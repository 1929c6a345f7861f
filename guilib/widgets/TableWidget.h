#pragma once

#include "ColumnShares.h"

#include <QTableWidget>

/// A table widget whose columns take fixed shares of its width.
class TableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit TableWidget(QWidget* parent = nullptr);

    /// Takes effect at the next resize.
    void setColumnPercentWidth(int column, uchar percent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ColumnShares m_shares;
};
