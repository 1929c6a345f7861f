/*
 * Wires the tag tree together: it makes the model, the proxy over it, the delegate and the context
 * menu, and attaches them to a view and header widgets that the caller hands in. Requests from the
 * model pass through the proxy to the view, and clicks pass back the same way, because an index
 * belongs to one model only. When the model reports a reader as the new root, a header strip shows
 * its name and icon until the root is restored. Around a model reset, the expanded upper rows and
 * the current row are saved and put back.
 */
#include "TagTreeControl.h"

#include "Application.h"
#include "QkivReaderEnums.h"
#include "Reader.h"
#include "ReaderEntry.h"
#include "RootItem.h"
#include "RowStyle.h"
#include "TagTreeContextMenu.h"
#include "TagTreeDelegate.h"
#include "TagTreeModel.h"
#include "TagTreeProxy.h"
#include "TreeView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Gives a list of its own, in row order, that can be joined to others and looped over.
QVector<TreeItem*> childrenOf(const TreeItem* item)
{
    QVector<TreeItem*> children;
    for (int i = 0; i < item->childCount(); ++i)
        children << item->child(i);
    return children;
}

constexpr uchar IdColumnPercent = 50;
constexpr uchar OtherColumnPercent = 10;
constexpr int CellPadding = 10;
constexpr int IconWidth = 22;
// How many indentations the Id column allows for in front of a tag's icon.
constexpr int TagRowLevel = 3;

/// The room that a column's usual texts take in the fonts of this machine.
int neededWidth(const TreeView* view, int column)
{
    // Measured in bold, with the padding included, so callers must not add it again.
    const auto widthOf = [](const QString& text, int pointSize) {
        return QFontMetrics(RowStyle::font(pointSize, QFont::Bold)).horizontalAdvance(text) + CellPadding;
    };
    switch (column) {
    case TreeItem::IdColumn:
        // With an indentation of 20, for example, 3 * 20 + 22 = 82 pixels go in front of the text
        // and its padding.
        return TagRowLevel * view->indentation() + IconWidth + widthOf("DD-00-DD-00-DD-00-00-00-00-00-00-00", 12);
    case TreeItem::TagTypeColumn:
        return widthOf("TESK Gen 1.3+", 11);
    case TreeItem::ActionColumn:
        return widthOf("Scanning", 11);
    case TreeItem::StateColumn: {
        // A reader's state, or a tag's last event.
        int widest = widthOf("Low Battery", 11);
        // Walks the enum by number, so a new state counts only if its value lies between these
        // two.
        for (int state = QkivGlobal::STATE_ONLINE; state <= QkivGlobal::STATE_UNKNOWN_ERROR; ++state)
            widest = qMax(widest, widthOf(QkivGlobal::handlerStateToString(QkivGlobal::HandlerState(state)), 11));
        return IconWidth + widest;
    }
    default:
        // Other columns need only fit their header text, which is read through the view's model,
        // so the model must be set before this is called.
        return view->header()->fontMetrics().horizontalAdvance(
                   view->model()->headerData(column, Qt::Horizontal).toString()) +
               CellPadding;
    }
}

void setUpView(TreeView* view, TagTreeProxy* proxy, TagTreeDelegate* delegate)
{
    view->setItemDelegate(delegate);
    // Comes before the column loop: neededWidth() asks this model for header texts.
    view->setModel(proxy);
    view->setSortingEnabled(true);
    // Turning sorting on sorts at once by whatever column the header names, so the wanted order is
    // set afterwards.
    view->sortByColumn(TreeItem::IdColumn, Qt::AscendingOrder);
    for (int column = 0; column < TreeItem::ColumnCount; ++column) {
        view->setColumnPercentWidth(column, column == TreeItem::IdColumn ? IdColumnPercent : OtherColumnPercent);
        view->setColumnMinimumWidth(column, neededWidth(view, column));
    }
}

// The model's signals carry its own indexes, which the view cannot use, so each of these goes to a
// slot of the proxy and on to the view from the proxy's signal of the same name. Clicks take the
// reverse path. Only clickedIntoFreeSpace and refreshed bypass the proxy.
void connectView(TagTreeModel* model, TagTreeProxy* proxy, TreeView* view)
{
    QObject::connect(model, &TagTreeModel::expand, proxy, &TagTreeProxy::expandSlot);
    QObject::connect(proxy, &TagTreeProxy::expand, view, &TreeView::expand);
    QObject::connect(model, &TagTreeModel::setCurrentIndex, proxy, &TagTreeProxy::setCurrentIndexSlot);
    QObject::connect(proxy, &TagTreeProxy::setCurrentIndex, view, &TreeView::setCurrentIndex);
    QObject::connect(model, &TagTreeModel::setRootIndex, proxy, &TagTreeProxy::setRootIndexSlot);
    QObject::connect(proxy, &TagTreeProxy::setRootIndex, view, &TreeView::setRootIndex);
    // The overload without arguments schedules a repaint of the whole viewport; Qt merges several
    // of them into one.
    QObject::connect(model->rootItem(), &RootItem::refreshed, view->viewport(), qOverload<>(&QWidget::update));

    QObject::connect(view, &TreeView::clickedIntoFreeSpace, model, &TagTreeModel::clickedIntoFreeSpace);
    QObject::connect(view, &TreeView::clicked, proxy, &TagTreeProxy::clickedSlot);
    QObject::connect(proxy, &TagTreeProxy::clicked, model, &TagTreeModel::clicked);
    QObject::connect(view, &TreeView::doubleClicked, proxy, &TagTreeProxy::doubleClickedSlot);
    QObject::connect(proxy, &TagTreeProxy::doubleClicked, model, &TagTreeModel::doubleClicked);
    // The QPointer lets the proxy call this even after the view is destroyed; the answer is then
    // false.
    proxy->setViewLetsGo(
        [view = QPointer<TreeView>(view)](const QModelIndexList& rows) { return view && view->letGoOfRows(rows); });
}

} // namespace

TagTreeControl::TagTreeControl(Application* application, TreeView* view, QPushButton* clearTagsButton,
                               QPushButton* backButton, QLabel* readerName, QLabel* readerIcon, QWidget* dialogParent,
                               QObject* parent)
    : QObject(parent)
    , m_headerStrip(backButton->parentWidget())
    , m_readerName(readerName)
    , m_readerIcon(readerIcon)
    , m_model(new TagTreeModel(this))
{
    auto* proxy = new TagTreeProxy(m_model, this);
    // The view must have its proxy before the reset handlers below are connected. Qt runs slots in
    // the order of connection, so those handlers come after whatever the proxy connected to the
    // model when it was made.
    setUpView(view, proxy, new TagTreeDelegate(proxy, this));
    connectView(m_model, proxy, view);
    // Shows a reader's name literally; by default QLabel would render one that looks like markup.
    m_readerName->setTextFormat(Qt::PlainText);
    // This is the back button's parent, so the button and all else in it hide too, until
    // itemSetRoot() shows them.
    m_headerStrip->hide();

    connect(application, &Application::readerAttached, m_model, &TagTreeModel::readerAttached);
    connect(m_model, &TagTreeModel::itemClicked, this, &TagTreeControl::itemClicked);
    connect(m_model, &TagTreeModel::itemSetRoot, this, &TagTreeControl::itemSetRoot);
    connect(m_model, &TagTreeModel::restoredRootIndex, this, &TagTreeControl::restoreReaderSelection);
    // The click only asks the model. The strip hides when the model reports restoredRootIndex.
    connect(backButton, &QPushButton::clicked, m_model, &TagTreeModel::restoreRootIndex);
    connect(clearTagsButton, &QPushButton::clicked, m_model, &TagTreeModel::clearTags);
    // Clearing resets the model, after which the view has forgotten which readers and antennas it
    // had expanded, and its current row.
    connect(m_model, &TagTreeModel::modelAboutToBeReset, this, [this, view, proxy] {
        TreeItem* current = view->currentIndex().isValid() ? proxy->itemAt(view->currentIndex()) : nullptr;
        // Climbs from a tag or information row to the nearest ancestor of another kind, since
        // clearing takes the tags away. The loop also ends at null.
        while (current && (current->itemType() == TreeItem::TagRow || current->itemType() == TreeItem::InformationRow))
            current = current->parent();
        m_currentBeforeReset = current;
        // The current row need not be selected, so this is kept apart. Without a current row it is
        // false.
        m_currentWasSelected = view->selectionModel()->isSelected(view->currentIndex());
        m_expandedBeforeReset.clear();
        for (int i = 0; i < rootItem()->childCount(); ++i) {
            TreeItem* reader = rootItem()->child(i);
            // The reader comes before its children, so it is also expanded before them later. A
            // reader with two children gives three rows to check; deeper rows are not remembered.
            for (TreeItem* item : QVector<TreeItem*>{reader} + childrenOf(reader)) {
                if (view->isExpanded(proxy->mapFromSource(m_model->indexOf(item))))
                    m_expandedBeforeReset << item;
            }
        }
    });
    connect(m_model, &TagTreeModel::modelReset, this, [this, view, proxy] {
        // Takes the list out of the member, which is empty again while the view expands the rows.
        for (const QPointer<TreeItem>& item : std::exchange(m_expandedBeforeReset, {})) {
            if (item)
                view->expand(proxy->mapFromSource(m_model->indexOf(item)));
        }
        TreeItem* current = m_currentBeforeReset;
        m_currentBeforeReset = nullptr;
        if (current) {
            // NoUpdate moves the current row and leaves the selection alone, so a row that was
            // merely current does not come back selected. Otherwise the whole row is selected,
            // even if it is the ancestor of the one selected before.
            const auto command = m_currentWasSelected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                      : QItemSelectionModel::NoUpdate;
            view->selectionModel()->setCurrentIndex(proxy->mapFromSource(m_model->indexOf(current)), command);
        }
    });

    auto* menu = new TagTreeContextMenu(view, m_model, proxy, dialogParent, this);
    connect(view, &TreeView::customContextMenuRequested, menu, &TagTreeContextMenu::showPopup);
    connect(menu, &TagTreeContextMenu::appendGlobalJob, this, &TagTreeControl::appendGlobalJob);
    connect(menu, &TagTreeContextMenu::addReaderDialogRequested, this, &TagTreeControl::addReaderDialogRequested);
}

TreeItem* TagTreeControl::selectedItem() const
{
    return m_model->selectedItem();
}

RootItem* TagTreeControl::rootItem() const
{
    return m_model->rootItem();
}

void TagTreeControl::restoreReaderSelection()
{
    m_headerStrip->hide();
    emit readerUnselected();
}

// A null or a row that is no reader leaves the strip as it is and emits nothing.
void TagTreeControl::itemSetRoot(const TreeItem* t)
{
    const auto* row = qobject_cast<const ReaderEntry*>(t);
    if (!row)
        return;

    m_readerName->setText(row->data(TreeItem::IdColumn, Qt::DisplayRole).toString());
    // A decoration that does not convert to QPixmap gives an empty one, which clears the old icon.
    m_readerIcon->setPixmap(row->data(TreeItem::IdColumn, Qt::DecorationRole).value<QPixmap>());
    // Shown only after both labels are set, so the previous reader's name never appears.
    m_headerStrip->show();
    emit readerSelected(row->reader());
}

void TagTreeControl::removeOfflineReader()
{
    rootItem()->removeOfflineReader();
}
