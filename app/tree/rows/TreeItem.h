#pragma once

#include <QBrush>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class QElapsedTimer;
class RowDisposal;

/// The fixed part of a property table: the name of each row, and which rows are titles.
struct InformationLayout
{
    QStringList names;
    QList<int> headingRows;
    QList<int> subheadingRows;
};

/// Base of every row of the tag tree. A row owns its children, answers for its six cells and has
/// a property table (its "information").
///
/// Changes travel up: each ancestor emits a row's signals again, up to the root, where the model
/// listens. The refresh tick, clearing and the scan hooks travel down as calls.
class TreeItem : public QObject
{
    Q_OBJECT

public:
    enum ItemType {
        RootRow,
        ReaderRow,
        AntennaRow,
        TagRow,
        InformationRow
    };
    enum DisplayType {
        PlainRow,
        ProgressBarRow
    };
    enum Column {
        IdColumn,
        TagTypeColumn,
        ReadCountColumn,
        ReadRateColumn,
        ActionColumn,
        StateColumn,
        ColumnCount
    };
    enum InformationColumn {
        NameColumn,
        ValueColumn,
        InformationColumnCount
    };

    /// The row is not yet one of the parent's children; the parent appends it.
    explicit TreeItem(TreeItem* parent);
    ~TreeItem() override;

    /// A tick: reads the clock once for all rows.
    void updateDynamicInfo();
    /// As at the moment when the timer was started.
    virtual void updateDynamicInfo(const QElapsedTimer& now);
    virtual void clearTags();
    virtual void inventoryAboutToStart();
    virtual void inventoryStarted();
    virtual void inventoryStoped();
    virtual void inventoryPaused();
    virtual void inventoryContinued();

    /// Where rows that have left the tree, and what kept track of them, are freed a little at a
    /// time: that of the root. Null for a row outside a tree.
    virtual RowDisposal* disposal();

    virtual int displayType() const { return PlainRow; }
    /// Null for the root, and for a row that has left the tree.
    virtual TreeItem* parent() const { return m_parent; }
    virtual int childCount() const { return m_children.size(); }
    virtual TreeItem* child(int row) const { return m_children.value(row); }
    /// Whether its last ancestor is a root: a row that has left, or is under one that has, may
    /// still be about.
    bool isInTree() const;
    /// -1 for a row that is not a child.
    virtual int indexOf(const TreeItem* item) const;
    virtual int row() const;
    virtual int itemType() const = 0;
    virtual QVariant data(int column, int role) const = 0;

    virtual int informationRowCount() const;
    /// The property rows that are drawn across both columns.
    virtual QList<int> informationSpan() const;
    virtual QVariant information(int row, int column, int role) const;

    virtual int progressBarMin() const { return 0; }
    virtual int progressBarMax() const { return 0; }
    virtual QString progressBarText() const { return {}; }
    virtual QBrush headingBackgroundColor() const;

signals:
    // These three concern this row alone and do not travel up.
    void informationChanged(int first, int last);
    void informationBeginInsertRow(int index);
    void informationEndInsertRow();

    void beginInsertRows(TreeItem* t, int first, int last);
    void endInsertRows();
    void beginRemoveRows(TreeItem* t, int first, int last);
    void endRemoveRows();
    void requestToExpand(TreeItem* t);
    void dataChanged(TreeItem* t, int leftCol, int rightCol);
    void aboutToBeRemoved(TreeItem* t);
    void inserted(TreeItem* t);
    /// Any number of rows may go between these two, and the event loop does not run. Passes nest.
    void beginPass();
    void endPass();

protected:
    /// Emits the signal from this row and from each ancestor. With ten thousand tags, doing this
    /// through connections would take more than half a million of them.
    template <typename... Parameters, typename... Arguments>
    void announce(void (TreeItem::*signal)(Parameters...), Arguments... arguments)
    {
        for (TreeItem* item = this; item; item = item->m_connected ? item->m_parent : nullptr)
            (item->*signal)(arguments...);
    }
    void announceCells(Column left = IdColumn, Column right = StateColumn);

    void connectChild(TreeItem* child) { child->m_connected = true; }
    void disconnectChild(TreeItem* child) { child->m_connected = false; }

    void appendChild(TreeItem* child);
    /// Takes the rows out of the tree, neighbours as one range, without deleting them.
    void takeChildren(QVector<TreeItem*> children);
    /// Takes the rows out and deletes them. During a pass that waits until the pass is over, so a
    /// row may ask for its own removal.
    void deleteChildren(QVector<TreeItem*> children);
    /// The same, but the rows go to the disposal, if there is one, to be deleted there.
    void disposeOfChildren(QVector<TreeItem*> children);
    void deleteAllChildren() { deleteChildren(QVector<TreeItem*>(m_children)); }
    /// One pass over the children, in row order.
    void forEachChild(const std::function<void(TreeItem*)>& visit);

    /// The layout must outlive the row.
    void prepareInformation(const InformationLayout& layout) { m_layout = &layout; }
    /// Values are made when they are asked for: of thousands of tables, one at most is shown.
    virtual QString informationValue(int row) const;
    /// Emits informationChanged if somebody listens and the values of these rows are not those of the last call.
    void announceInformation(int first, int last);

    /// Asking Qt takes a lock, which costs more than a tag's whole tick.
    bool informationWatched();
    /// Somebody has begun to listen to informationChanged. Qt may hold a lock of its own here.
    virtual void informationWatchStarted() {}

    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    /// Without a disposal the rows are deleted at once.
    void letChildrenGo(QVector<TreeItem*> children, RowDisposal* disposal);

    QVector<TreeItem*> m_children;
    QVector<TreeItem*> m_leaving;
    TreeItem* m_parent;
    const InformationLayout* m_layout;
    QStringList m_announcedValues;
    mutable int m_rowHint = 0; // goes stale when a row in front of this one leaves
    bool m_connected = false;
    bool m_inPass = false;
    bool m_informationWatched = false;
    bool m_knowsWhetherWatched = false; // forgotten on every connection and disconnection that may concern it
};
