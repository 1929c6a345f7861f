#pragma once

#include <QStyledItemDelegate>

/// Draws a cell's text as HTML over the background, selection and icon that the style draws.
/// Not for text from a device or a file.
class StyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
