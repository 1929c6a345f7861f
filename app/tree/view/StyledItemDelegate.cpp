/*
 * Splits a cell in two: the style draws everything but the text, and a QTextDocument lays out the
 * text as HTML, for painting and for measuring.
 */
#include "StyledItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextDocument>

void StyledItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QTextDocument document;
    document.setHtml(cell.text);
    // Otherwise the style would draw the raw markup beneath the document.
    cell.text.clear();

    painter->save();
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter);
    // drawContents() paints from the origin, so the origin moves to the cell's corner.
    painter->translate(cell.rect.topLeft());
    document.drawContents(painter, QRect(QPoint(), cell.rect.size()));
    painter->restore();
}

QSize StyledItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QTextDocument document;
    document.setHtml(cell.text);
    // Set before the height is read, which depends on wrapping.
    document.setTextWidth(cell.rect.width());
    return {int(document.idealWidth()), int(document.size().height())};
}
