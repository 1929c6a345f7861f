#include "TagTreeDelegate.h"

#include "InfoEntry.h"

#include <QAbstractProxyModel>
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
    m_barStyle->drawControl(QStyle::CE_ProgressBar, &bar, painter);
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
