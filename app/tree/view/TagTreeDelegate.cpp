#include "TagTreeDelegate.h"

#include "InfoEntry.h"

#include <QAbstractProxyModel>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>

TagTreeDelegate::TagTreeDelegate(QAbstractProxyModel* proxy, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_proxy(proxy)
    , m_barStyle(QStyleFactory::create("fusion"))
{
}

TagTreeDelegate::~TagTreeDelegate() = default;

void TagTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* item = static_cast<const TreeItem*>(m_proxy->mapToSource(index).internalPointer());
    if (!item || index.column() != InfoEntry::BarColumn || item->displayType() != TreeItem::ProgressBarRow) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    QStyleOptionProgressBar bar;
    bar.rect = option.rect;
    bar.minimum = item->progressBarMin();
    bar.maximum = item->progressBarMax();
    bar.progress = qMax(bar.minimum, qMin(index.data().toInt(), bar.maximum));
    bar.text = item->progressBarText().arg(bar.progress);
    bar.textVisible = true;

    // Every tick repaints the bars shown, and the style draws each with gradients and rounded
    // frames: a bar is drawn once, and shown again wherever one looks the same. Its text is drawn
    // onto the cell, as the text beside it is.
    QStyleOptionProgressBar plain = bar;
    plain.rect = QRect(QPoint(), bar.rect.size());
    plain.textVisible = false;
    plain.text.clear();
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString key = QStringLiteral("tag-tree-bar %1x%2 %3 %4 %5 %6 %7")
                            .arg(plain.rect.width())
                            .arg(plain.rect.height())
                            .arg(ratio)
                            .arg(plain.minimum)
                            .arg(plain.maximum)
                            .arg(plain.progress)
                            .arg(plain.palette.cacheKey());
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(plain.rect.size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter onto(&drawn);
        onto.setRenderHints(painter->renderHints());
        m_barStyle->drawControl(QStyle::CE_ProgressBar, &plain, &onto);
        onto.end();
        QPixmapCache::insert(key, drawn);
    }
    painter->drawPixmap(option.rect.topLeft(), drawn);
    QStyleOptionProgressBar label = bar;
    label.rect = m_barStyle->subElementRect(QStyle::SE_ProgressBarLabel, &bar);
    m_barStyle->drawControl(QStyle::CE_ProgressBarLabel, &label, painter);
}

void TagTreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Ids differ at their end, and a row is one line high: wrapping would hide just that.
    if (index.column() == TreeItem::IdColumn) {
        option->features.setFlag(QStyleOptionViewItem::WrapText, false);
        option->textElideMode = Qt::ElideMiddle;
    }
}
