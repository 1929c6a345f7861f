/*
 * Repeats a row's signals in each connected ancestor, and carries calls down to the children in
 * passes. Rows that ask to go during a pass wait in m_leaving until it is over. Removal sorts the
 * rows, takes them out range by range, and only then frees them or hands them on. Row numbers are
 * cached in the children and checked on use.
 */
#include "TreeItem.h"

#include "RowDisposal.h"
#include "RowStyle.h"

#include <QElapsedTimer>
#include <QMetaMethod>

#include <algorithm>
#include <utility>

namespace {

// Stands in until prepareInformation is called, so that m_layout is never null and the property
// table is merely empty.
const InformationLayout noInformation;

constexpr int RootHeadingHeight = 60;

const QMetaMethod& informationSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&TreeItem::informationChanged);
    return signal;
}

/// A disconnection from all signals at once comes with no signal.
bool mayConcernInformation(const QMetaMethod& signal)
{
    return !signal.isValid() || signal == informationSignal();
}

} // namespace

TreeItem::TreeItem(TreeItem* parent)
    : QObject(parent)
    , m_parent(parent)
    , m_layout(&noInformation)
{
}

TreeItem::~TreeItem()
{
    // QObject deletes the children when this object is no longer a TreeItem.
    for (TreeItem* child : qAsConst(m_children))
        disconnectChild(child);
}

void TreeItem::updateDynamicInfo()
{
    QElapsedTimer now;
    now.start();
    updateDynamicInfo(now);
}

void TreeItem::updateDynamicInfo(const QElapsedTimer& now)
{
    forEachChild([&now](TreeItem* child) { child->updateDynamicInfo(now); });
}

void TreeItem::clearTags()
{
    forEachChild(&TreeItem::clearTags);
}

void TreeItem::inventoryAboutToStart()
{
    forEachChild(&TreeItem::inventoryAboutToStart);
}

void TreeItem::inventoryStarted()
{
    forEachChild(&TreeItem::inventoryStarted);
}

void TreeItem::inventoryStoped()
{
    forEachChild(&TreeItem::inventoryStoped);
}

void TreeItem::inventoryPaused()
{
    forEachChild(&TreeItem::inventoryPaused);
}

void TreeItem::inventoryContinued()
{
    forEachChild(&TreeItem::inventoryContinued);
}

int TreeItem::indexOf(const TreeItem* item) const
{
    if (!item || item->m_parent != this)
        return -1;
    const auto hintHolds = [&] { return m_children.value(item->m_rowHint) == item; };
    // One wrong hint renews them all, so many lookups after a removal cost one walk. If A leaves
    // A, B, C, the hint 1 of B finds C; the walk then gives B 0 and C 1. A hint beyond the end
    // finds null, which is also a mismatch.
    if (!hintHolds()) {
        for (int row = 0; row < m_children.size(); ++row)
            m_children[row]->m_rowHint = row;
    }
    // Still -1 for a row that names this one as its parent but has not been appended.
    return hintHolds() ? item->m_rowHint : -1;
}

bool TreeItem::isInTree() const
{
    const TreeItem* item = this;
    while (item->m_parent)
        item = item->m_parent;
    return item->itemType() == RootRow;
}

int TreeItem::row() const
{
    return m_parent ? m_parent->indexOf(this) : 0;
}

int TreeItem::informationRowCount() const
{
    return m_layout->names.size();
}

QList<int> TreeItem::informationSpan() const
{
    return m_layout->headingRows + m_layout->subheadingRows;
}

QVariant TreeItem::information(int row, int column, int role) const
{
    const bool heading = m_layout->headingRows.contains(row);
    const bool subheading = m_layout->subheadingRows.contains(row);
    switch (role) {
    case Qt::DisplayRole:
        if (column == NameColumn)
            return m_layout->names.value(row);
        return column == ValueColumn ? informationValue(row) : QVariant();
    case Qt::FontRole:
        return RowStyle::font(heading ? 12 : 11, heading || subheading ? QFont::Bold : QFont::Normal);
    case Qt::TextAlignmentRole:
        return heading ? RowStyle::Centered : QVariant();
    case Qt::BackgroundRole:
        if (heading)
            return headingBackgroundColor();
        return subheading ? RowStyle::subheadingFill() : QVariant();
    case Qt::ForegroundRole:
        return QBrush(heading ? Qt::white : Qt::black);
    default:
        return {};
    }
}

QBrush TreeItem::headingBackgroundColor() const
{
    return m_parent ? m_parent->headingBackgroundColor() : RowStyle::fadeToWhite(RowStyle::DarkBlue, RootHeadingHeight);
}

void TreeItem::announceCells(Column left, Column right)
{
    announce(&TreeItem::dataChanged, this, left, right);
}

// The list changes between the begin and end signals, as a Qt model that passes them on requires.
// The child must have been constructed with this row as its parent, or indexOf will not find it.
void TreeItem::appendChild(TreeItem* child)
{
    const int row = m_children.size();
    announce(&TreeItem::beginInsertRows, this, row, row);
    child->m_rowHint = row;
    m_children.append(child);
    connectChild(child);
    announce(&TreeItem::endInsertRows);
    announce(&TreeItem::inserted, child);
}

namespace {

void sortByRow(QVector<TreeItem*>& items)
{
    const auto byRow = [](const TreeItem* a, const TreeItem* b) { return a->row() < b->row(); };
    // letChildrenGo sorts before takeChildren does, so the second time costs only this check.
    if (!std::is_sorted(items.cbegin(), items.cend(), byRow))
        std::sort(items.begin(), items.end(), byRow);
}

} // namespace

void TreeItem::takeChildren(QVector<TreeItem*> children)
{
    sortByRow(children);

    // From the back, so that the rows still to go keep their numbers.
    while (!children.isEmpty()) {
        const int last = children.takeLast()->row();
        // Grows the range downwards while the next row is its neighbour: rows 2, 3, 5, 6 and 7 go
        // as 5 to 7, then as 2 to 3.
        int first = last;
        for (; !children.isEmpty() && children.last()->row() == first - 1; --first)
            children.removeLast();

        const QVector<TreeItem*> range = m_children.mid(first, last - first + 1);
        // Announced while the rows still have their parent and their numbers, so that a listener
        // can still locate them.
        for (TreeItem* child : range)
            announce(&TreeItem::aboutToBeRemoved, child);
        announce(&TreeItem::beginRemoveRows, this, first, last);
        m_children.remove(first, range.size());
        // A row that has left may outlive this one, and must not lead anybody back here.
        for (TreeItem* child : range) {
            disconnectChild(child);
            child->m_parent = nullptr;
        }
        announce(&TreeItem::endRemoveRows);
    }
}

void TreeItem::deleteChildren(QVector<TreeItem*> children)
{
    letChildrenGo(std::move(children), nullptr);
}

void TreeItem::disposeOfChildren(QVector<TreeItem*> children)
{
    letChildrenGo(std::move(children), disposal());
}

void TreeItem::letChildrenGo(QVector<TreeItem*> children, RowDisposal* disposal)
{
    // The row that asks may be the one being visited, and deleting it now would free it while its
    // own method still runs.
    if (m_inPass) {
        m_leaving += children;
        return;
    }
    // In row order, which is also their order among this object's children: each one that goes
    // then finds itself at once there, instead of after a search through all the others.
    sortByRow(children);
    // A row that asked twice to go would be taken for a second range and deleted twice.
    children.erase(std::unique(children.begin(), children.end()), children.end());
    // Works on a copy of the list, which it empties; the rows are still needed here to be freed.
    takeChildren(children);
    if (disposal)
        disposal->take(children);
    else
        qDeleteAll(children);
}

RowDisposal* TreeItem::disposal()
{
    return m_parent ? m_parent->disposal() : nullptr;
}

void TreeItem::forEachChild(const std::function<void(TreeItem*)>& visit)
{
    if (m_children.isEmpty())
        return;

    announce(&TreeItem::beginPass);
    const bool wasInPass = std::exchange(m_inPass, true);
    // A visit may append children; walking a copy keeps the loop valid, and the new rows are not
    // visited in this pass.
    const QVector<TreeItem*> children = m_children;
    for (TreeItem* child : children)
        visit(child);
    // Must precede the deletion. In a pass nested in another over the same children the flag stays
    // set, so deleteChildren puts the rows back into m_leaving for the outer pass.
    m_inPass = wasInPass;
    deleteChildren(std::exchange(m_leaving, {}));
    // Comes after the deletion, so that those removals still fall within the announced pass.
    announce(&TreeItem::endPass);
}

QString TreeItem::informationValue(int) const
{
    return {};
}

void TreeItem::announceInformation(int first, int last)
{
    // Stays empty while nobody listens, and is remembered as such. The first call with a listener
    // after that therefore differs from it and emits, even if the values themselves have not
    // changed meanwhile.
    QStringList values;
    if (informationWatched()) {
        for (int row = first; row <= last; ++row)
            values << informationValue(row);
    }
    if (std::exchange(m_announcedValues, values) != values)
        emit informationChanged(first, last);
}

void TreeItem::connectNotify(const QMetaMethod& signal)
{
    // Qt may hold a lock of its own here, so the answer is asked for later.
    if (mayConcernInformation(signal))
        m_knowsWhetherWatched = false;
    if (signal == informationSignal())
        informationWatchStarted();
}

void TreeItem::disconnectNotify(const QMetaMethod& signal)
{
    // Only the cached answer is dropped, not set to false, as other listeners may still be
    // connected.
    if (mayConcernInformation(signal))
        m_knowsWhetherWatched = false;
}

bool TreeItem::informationWatched()
{
    if (!std::exchange(m_knowsWhetherWatched, true))
        m_informationWatched = isSignalConnected(informationSignal());
    return m_informationWatched;
}
