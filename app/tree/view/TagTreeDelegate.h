#pragma once

#include <QStyledItemDelegate>

#include <memory>

class QAbstractProxyModel;

/// Paints the bars of information rows, and leaves every other cell to the standard delegate.
class TagTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TagTreeDelegate(QAbstractProxyModel* proxy, QObject* parent = nullptr);
    ~TagTreeDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QAbstractProxyModel* m_proxy;
    std::unique_ptr<QStyle> m_barStyle;
};
