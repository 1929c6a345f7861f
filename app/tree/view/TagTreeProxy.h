#pragma once

#include "TreeItem.h"

#include <QAbstractProxyModel>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <array>
#include <deque>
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
    /// Where each row of a long list stands: a table without a block for each entry, which is
    /// quick to make again after every change of the list. Rows that moved since it was made are
    /// found at their old places, so each answer is checked against the list.
    class RowTable
    {
    public:
        void fill(const QVector<TreeItem*>& rows);
        /// -1 for a row that was not in the list when it was filled.
        int find(const TreeItem* item) const;

    private:
        size_t slotOf(const TreeItem* item) const;

        std::vector<std::pair<const TreeItem*, int>> m_slots; // a power of two of them; free ones null
        int m_shift = 0;
    };

    /// The children of one row, in the order shown. Rows gone during a change of the model's
    /// layout are null until it is over.
    ///
    /// An index of the view points to the list that its row stands in. The view asks for each of
    /// its rows again at every layout, and that way it can be answered from the lists alone,
    /// without a look at the rows themselves, which lie all over the memory.
    struct Children
    {
        const TreeItem* parent = nullptr;
        Children* up = nullptr; // the list that the parent stands in; null for the root's
        QVector<TreeItem*> rows;
        // The lists of the rows, in step with them, once one is known: the view asks for the
        // children of every expanded row at every layout, and a look-up by row would cost two
        // reads far away for each. Empty while none is known.
        mutable QVector<Children*> below;
        mutable std::unique_ptr<RowTable> rowOf; // of many rows only; filled again when a row is missed after a change
        mutable int parentRow = -1;              // where the parent stood in the list above when last asked
        qint8 depth = 0;                         // of the rows: readers stand at 0
        bool ofValues = false; // the values under an information row, which have no children of their own
        mutable bool rowsKnown = false;
        bool hasGaps = false;

        /// Null while the row's list is not known.
        Children* belowAt(int row) const
        {
            Children* list = row < below.size() ? below[row] : nullptr;
            return list == unlisted() ? nullptr : list;
        }
        /// The row's list, or unlisted() for a row without one that was seen to have children.
        Children* markBelow(int row) const { return row < below.size() ? below[row] : nullptr; }
        void setBelow(int row, Children* list) const;
        /// Stands in the lists of the rows for a row that had children when last asked and has no
        /// list of them: the view asks every row that it lays out whether it has any, and the row
        /// itself lies far away in the memory. A list that is made takes its place.
        static Children* unlisted() { return &s_unlisted; }
        // Change the rows and their lists together, and forget where the rows stand.
        void insertRows(int at, TreeItem* const* first, int count);
        void removeRows(int at, int count);
        void leaveGap(int at);
        void closeGaps();

    private:
        static Children s_unlisted;
    };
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
    int rowIn(const Children& children, const TreeItem* item) const;
    int parentRowOf(const Children& children) const;
    QModelIndex indexOf(const TreeItem* item, int column = 0) const;

    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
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
    /// Before new rows that were merged in take the place of the rows of a list that is shown.
    void followMerge(Children& children, const QVector<TreeItem*>& merged);
    /// Both in the order shown.
    QVector<TreeItem*> mergedRows(const QVector<TreeItem*>& shown, const QVector<TreeItem*>& added) const;
    /// Either only the lists that hold new tags, or all. False if there were none.
    bool placeHeldBack(bool newTagsOnly);
    void resortAll();

    void followCounts();
    void resortTree();
    /// How soon rows that are held back are placed.
    enum class Pace {
        Information, // of rows that are shown already: later while catching up costs much
        Rows,
        FewNewTags, // sooner
    };
    /// Of a row that is held back; counts the new tags.
    Pace paceOfNew(const TreeItem* item);
    void scheduleCatchUp(Pace pace);
    void catchUp();

    TagTreeModel* m_model;
    mutable ChildrenMap m_children;        // by parent
    HeldBack m_heldBack;                   // by parent, in the order they came
    HeldBack m_placed;                     // by the last catch-up, to be freed once the view has laid them out
    QVector<const TreeItem*> m_tagParents; // whose rows held back include new tags
    QVector<QPointer<TreeItem>> m_toExpand;
    QVector<const TreeItem*> m_leaving; // said that they go, and the model has not said how yet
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
    QTimer m_catchUpTimer{this};
    qint64 m_lastCostMs = 0; // of the last catch-up, the view's layout included
    QElapsedTimer m_lastCatchUpEnd;
    QDeadlineTimer m_informationDue{QDeadlineTimer::Forever}; // of the information held back; never while none is
    int m_newTagsHeldBack = 0;                                // since the last catch-up
    int m_newTagsPlacedLast = 0;                              // by the last catch-up
};
