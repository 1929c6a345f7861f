#pragma once

#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTimer>

class TagTreeModel;
class TreeItem;

/// Sorts the tree for the view, and translates indexes between the two.
///
/// A view lays out all its rows again whenever one is inserted. New tag and information rows are
/// therefore held back for a moment and then shown, sorted and expanded together. They are put in
/// their places among the rows shown. The whole tree is sorted again only where the order of those
/// may have changed: when it is sorted by another column than the first, or the ids are shown
/// differently.
class TagTreeProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TagTreeProxy(TagTreeModel* model, QObject* parent = nullptr);

    /// The row behind an index of the view; the root for the invalid index.
    TreeItem* itemAt(const QModelIndex& index) const;

public slots:
    // These take indexes of the model,
    void expandSlot(const QModelIndex& index);
    void setCurrentIndexSlot(const QModelIndex& index);
    void setRootIndexSlot(const QModelIndex& index);
    // and these indexes of the view.
    void clickedSlot(const QModelIndex& index);
    void doubleClickedSlot(const QModelIndex& index);

signals:
    void expand(const QModelIndex& index);
    void setCurrentIndex(const QModelIndex& index);
    void setRootIndex(const QModelIndex& index);
    void clicked(const QModelIndex& index);
    void doubleClicked(const QModelIndex& index);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void holdBack(const QModelIndex& parent, int first, int last);
    void followCounts();
    void resortTree();
    void scheduleCatchUp();
    void catchUp();

    TagTreeModel* m_model;
    QHash<const TreeItem*, const TreeItem*> m_heldBack; // to their parents; only compared: a row may be gone by now
    QVector<QPointer<TreeItem>> m_toExpand;
    bool m_resortDue = false;
    QTimer m_catchUpTimer{this};
};
