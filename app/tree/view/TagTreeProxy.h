#pragma once

#include "CatchUpPacing.h"
#include "PointerTable.h"
#include "ShownChildren.h"
#include "TreeItem.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

class TagTreeModel;

/// Sorts the tree for the view (readers by reader id, every other row by the text of the sorted
/// column), and translates indexes between the model and the view.
///
/// It keeps the order of the children of each row that the view has looked into, and is told of
/// every change by the model. A view lays out all its rows again whenever one is inserted, so new
/// tag and information rows are held back for a moment, and then put in their places under each
/// parent together, without sorting the rows that are already shown. The children of a row are
/// sorted again only where their order may have changed: when the tree is sorted by another column
/// than the first, by counts that change without a word, or the ids are shown differently.
class TagTreeProxy : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit TagTreeProxy(TagTreeModel* model, QObject* parent = nullptr);
    ~TagTreeProxy() override;

    /// The row behind an index of the view; the root for the invalid index, and null for one that
    /// has gone stale.
    TreeItem* itemAt(const QModelIndex& index) const;

    /// Asked before tags leave, with their rows and every row under them that the view looked into:
    /// the view lets go of what it keeps of them and says whether they may leave in one change of
    /// the layout. Without it, or when it says no, they leave in a removal under each parent. One
    /// view only.
    using LetGo = std::function<bool(const QModelIndexList& rows)>;
    void setViewLetsGo(LetGo letGo) { m_letGo = std::move(letGo); }

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

public slots:
    /// Shows every row held back, and sorts the children of every row again.
    void invalidate();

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
    /// Takes indexes of the model in the sorted column.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const;

private:
    using Children = ShownChildren;
    // A list stays where it was made until it is taken out, so indexes can point to it.
    using ChildrenMap = std::unordered_map<const TreeItem*, Children>;
    using HeldBack = QHash<const TreeItem*, QVector<TreeItem*>>;
    // Lists that the views' indexes may still point to, until the event loop has turned.
    using Retired = std::deque<ChildrenMap::node_type>;

    static bool lessThan(const TreeItem* left, const TreeItem* right, int column);
    /// In the sorted order; equal rows keep the order that they come in.
    bool comesBefore(const TreeItem* left, const TreeItem* right) const;
    /// In the order shown: equal rows as they stand in the model, as a stable sort of its rows puts them.
    bool standsBefore(const TreeItem* left, const TreeItem* right) const;
    /// The same, for the algorithms of the standard library.
    auto shownOrder() const
    {
        return [this](const TreeItem* left, const TreeItem* right) { return standsBefore(left, right); };
    }
    /// Where the row goes among rows in the order shown.
    int placeAmong(const QVector<TreeItem*>& rows, const TreeItem* item) const;
    /// Sorts rows that are in the model's order.
    void sortRows(QVector<TreeItem*>& rows) const;

    /// Null for a row that is not shown; made on first use for one that is.
    Children* childrenOf(const TreeItem* parent) const;
    /// The same for the row of an index of the view, which knows the list above it already.
    Children* childrenBelow(const QModelIndex& index) const;
    Children* makeChildren(const TreeItem* parent, Children* up) const;
    /// The list that the row of an index of the view stands in.
    static Children* listOf(const QModelIndex& index) { return static_cast<Children*>(index.internalPointer()); }
    int parentRowOf(const Children& children) const;
    QModelIndex indexOf(const TreeItem* item, int column = 0) const;

    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    void holdBack(const TreeItem* parent, TreeItem* item);
    void sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();
    void sourceAboutToBeReset();
    void sourceReset();
    /// Takes the leaving rows out of one parent's list, and the list out when it is empty; returns
    /// the next list.
    HeldBack::iterator dropHeldBack(HeldBack::iterator list, const QSet<const TreeItem*>& leaving);
    void itemAboutToBeRemoved(TreeItem* item);
    /// Leaves a gap where the row was shown.
    void forgetLeaving(const TreeItem* item);

    /// Of a row without a list that was seen to have children, once it loses one: it is asked
    /// again.
    void forgetUnlistedChildren(const TreeItem* item);
    void insertShown(const TreeItem* parent, Children& children, TreeItem* item);
    void forgetSubtree(const TreeItem* item);
    /// Hands the lists of rows that have gone to the disposal.
    void disposeOfRetired();
    /// Adds the model's rows that came during a change of its layout, and closes the gaps.
    void takeInSilentChanges(const TreeItem* parent, Children& children);
    void moveIfOutOfOrder(const TreeItem* parent, Children& children, const TreeItem* item);

    /// Around a change of order that may move any row: the persistent indexes follow their rows.
    void beginRelayout();
    void endRelayout();
    /// The persistent indexes of one row, in all columns.
    void movePersistentRow(Children& children, int from, int to);
    void forgetPersistentRow(const Children& children, int row);
    /// Before new rows that were merged in take the place of the rows of a list that is shown.
    void followMerge(Children& children, const QVector<TreeItem*>& merged);
    /// Both in the order shown.
    QVector<TreeItem*> mergedRows(const QVector<TreeItem*>& shown, const QVector<TreeItem*>& added) const;
    /// Either only the lists that hold new tags, or all. False if there were none.
    bool placeHeldBack(bool newTagsOnly);
    void resortAll();

    void followCounts();
    void resortTree();
    using Pace = CatchUpPacing::Pace;
    /// Of a row that is held back; counts the new tags.
    Pace paceOfNew(const TreeItem* item);
    void scheduleCatchUp(Pace pace) { m_pacing.schedule(pace); }
    void catchUp();
    /// Takes the tags that wait to leave out of the tree. False if there were none.
    bool removeLeavingTags();
    /// The rows that leave from one list, in ascending order.
    struct LeavingRows
    {
        const TreeItem* parent;
        Children* children;
        QVector<int> rows;
        QVector<TreeItem*> items;
    };
    /// Takes the rows out of the view before they leave the model: quietly, or else under each row
    /// at once.
    void retire(const QVector<TreeItem*>& leaving);
    /// In one change of layout, once the view has let go of them. False if it would not.
    bool retireQuietly(const std::vector<LeavingRows>& lists);
    /// Adds the rows under a leaving row that the view may keep, and the lists that go with it.
    void collectSubtree(const TreeItem* item, QModelIndexList& rows, QSet<const Children*>& lists) const;

    TagTreeModel* m_model;
    mutable ChildrenMap m_children;                   // by parent
    mutable PointerTable<Children*, nullptr> m_lists; // where each of those lists is
    HeldBack m_heldBack;                              // by parent, in the order they came
    HeldBack m_placed;                     // by the last catch-up, to be freed once the view has laid them out
    QVector<const TreeItem*> m_tagParents; // whose rows held back include new tags
    QVector<QPointer<TreeItem>> m_toExpand;
    QVector<QPointer<TreeItem>> m_toExpandRoom; // empty, with the room that the last catch-up had
    QVector<const TreeItem*> m_leaving;         // said that they go, and the model has not said how yet
    QModelIndexList m_relayoutIndexes;
    QVector<const TreeItem*> m_relayoutRows; // of those indexes, before the rows moved
    QSet<const TreeItem*> m_gone;            // rows that left during the model's change of layout
    mutable Retired m_retired;
    // The view asks for the children of one row many times in a row, and of its parent again after
    // that: the last row looked into at each depth.
    static constexpr int RecentDepths = 6;
    mutable std::array<std::pair<const TreeItem*, Children*>, RecentDepths> m_recent{};
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sourceInRelayout = false;
    bool m_sourceInReset = false;
    bool m_resortDue = false;
    bool m_takenOutFirst = false; // the rows that the model takes out have left the view already
    CatchUpPacing m_pacing{this};
    LetGo m_letGo;
};
