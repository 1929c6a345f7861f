#pragma once

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class Reader;
class RootItem;
class TreeItem;

/// Presents the rows of the tree as a Qt item model, remembers the row that was clicked last, and
/// asks the view to expand, select or narrow itself to a row.
class TagTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TagTreeModel(QObject* parent = nullptr);
    ~TagTreeModel() override;

    RootItem* rootItem() const { return m_root.get(); }
    /// Always a row of the tree, or the root.
    TreeItem* selectedItem() const { return m_selected; }

    /// The invalid index stands for the root.
    TreeItem* itemAt(const QModelIndex& index) const;
    QModelIndex indexOf(TreeItem* item, int column = 0) const;
    /// Those of every row.
    static Qt::ItemFlags rowFlags() { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    void readerAttached(Reader* reader);
    void clicked(const QModelIndex& index);
    void doubleClicked(const QModelIndex& index);
    void clickedIntoFreeSpace();
    void restoreRootIndex();
    void clearTags();

signals:
    void expand(const QModelIndex& index);
    void setCurrentIndex(const QModelIndex& index);
    void setRootIndex(const QModelIndex& index);
    void itemClicked(const TreeItem* t);
    void itemSetRoot(const TreeItem* t);
    void restoredRootIndex();

private:
    /// Each removal makes the proxy and the view go through all their persistent indexes, one for
    /// every expanded row. So when a pass removes many ranges, the rest go in one change of layout.
    struct Relayout
    {
        QModelIndexList indexes;
        std::vector<QPointer<TreeItem>> items;
        bool selectionMoved = false;
    };

    void itemBeginInsertRows(TreeItem* parent, int first, int last);
    void itemendInsertRows();
    void itemBeginRemoveRows(TreeItem* parent, int first, int last);
    void itemEndRemoveRows();
    void itemRequestsToExpand(TreeItem* item);
    void itemDataChanged(TreeItem* item, int leftCol, int rightCol);
    void itemAboutToBeRemoved(TreeItem* item);
    void beginPass();
    void endPass();
    void beginRelayout();
    void endRelayout();
    void select(TreeItem* item);

    std::unique_ptr<RootItem> m_root;
    TreeItem* m_selected;
    TreeItem* m_narrowedTo = nullptr;
    int m_passDepth = 0;
    int m_removalsInPass = 0;
    bool m_resetting = false; // rows come and go without a word
    std::optional<Relayout> m_relayout;
};
