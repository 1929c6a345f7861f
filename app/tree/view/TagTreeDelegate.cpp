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
    bar.rect = QRect(QPoint(), option.rect.size());
    bar.minimum = item->progressBarMin();
    bar.maximum = item->progressBarMax();
    bar.progress = qMax(bar.minimum, qMin(index.data().toInt(), bar.maximum));
    bar.text = item->progressBarText().arg(bar.progress);
    bar.textVisible = true;

    // Every tick repaints the bars shown, and the style draws each with gradients and rounded
    // frames: a bar is drawn once, and shown again wherever one looks the same.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString key = QStringLiteral("tag-tree-bar %1x%2 %3 %4 %5 %6 %7 %8 %9")
                            .arg(bar.rect.width())
                            .arg(bar.rect.height())
                            .arg(ratio)
                            .arg(bar.minimum)
                            .arg(bar.maximum)
                            .arg(bar.progress)
                            .arg(bar.palette.cacheKey())
                            .arg(painter->font().key(), bar.text);
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(bar.rect.size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter onto(&drawn);
        onto.setFont(painter->font());
        onto.setRenderHints(painter->renderHints());
        m_barStyle->drawControl(QStyle::CE_ProgressBar, &bar, &onto);
        onto.end();
        QPixmapCache::insert(key, drawn);
    }
    painter->drawPixmap(option.rect.topLeft(), drawn);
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
