/*
 * Connects the tree's selection to the property table and its settings button. A clicked row goes
 * to the model first, then the view's spans, column width and row heights are adapted to it. Later
 * changes of the model reach fitRows(), which measures just the rows concerned, and a click on the
 * button turns the selected row into a settings job.
 */
#include "InformationTableController.h"

#include "InformationTableModel.h"
#include "Jobs.h"
#include "Reader.h"
#include "ReaderEntry.h"
#include "SettingsJob.h"
#include "TagTreeControl.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int ColumnWidth = 100;

QString buttonCaption(int itemType)
{
    if (itemType == TreeItem::RootRow)
        return QStringLiteral("Application Settings");
    return itemType == TreeItem::ReaderRow ? QStringLiteral("Reader Settings") : QStringLiteral("Tag Settings");
}

} // namespace

InformationTableController::InformationTableController(TagTreeControl* control, QTableView* view,
                                                       QPushButton* settingsButton, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_settingsButton(settingsButton)
    , m_model(new InformationTableModel(this))
    , m_treeControl(control)
{
    view->setModel(m_model);
    view->setColumnWidth(TreeItem::NameColumn, ColumnWidth);
    view->setColumnWidth(TreeItem::ValueColumn, ColumnWidth);
    // Each row fits its text. Measured here rather than by the header, which measures every row
    // again after each change of one, and the counts change with every tick.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &InformationTableController::fitRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        fitRows(m_model->index(first, 0), m_model->index(last, 0));
    });
    // A new column width can change how text wraps, so here all rows are measured again.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, view, &QTableView::resizeRowsToContents);

    connect(settingsButton, &QPushButton::clicked, this, &InformationTableController::advancedButtonClicked);
    connect(control, &TagTreeControl::itemClicked, this, &InformationTableController::setInformationItem);
    // Fills the table for a row that was selected before the connection existed; without a
    // selection the call returns at once.
    setInformationItem(control->selectedItem());
}

void InformationTableController::setInformationItem(const TreeItem* t)
{
    if (!t)
        return;

    const auto* row = qobject_cast<const ReaderEntry*>(t);
    // Only a reader's row can disable the button, when the reader lacks the settings capability.
    // For other rows the cast gives null and the button is enabled.
    m_settingsButton->setEnabled(!row || (row->reader()->readerCaps() & QkivGlobal::CAP_SETTINGS));
    m_settingsButton->setText(buttonCaption(t->itemType()));

    // The rows must be there before they can be spanned.
    m_model->setInformationItem(t);
    // The view holds the spans, so those of the previous item are dropped before the new title
    // rows get theirs.
    m_view->clearSpans();
    for (const int titleRow : t->informationSpan())
        m_view->setSpan(titleRow, TreeItem::NameColumn, 1, TreeItem::InformationColumnCount);

    m_view->resizeColumnToContents(TreeItem::NameColumn);
    // ColumnWidth is the lower limit: contents 80 wide give 100, contents 140 wide give 140.
    m_view->setColumnWidth(TreeItem::NameColumn, qMax(ColumnWidth, m_view->columnWidth(TreeItem::NameColumn)));
    // Comes last because the heights depend on the final column width.
    m_view->resizeRowsToContents();
}

void InformationTableController::fitRows(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        m_view->resizeRowToContents(row);
}

void InformationTableController::advancedButtonClicked()
{
    // A selection for which there is no settings job makes the click do nothing.
    if (const std::optional<Job> job = settingsJobFor(m_treeControl->selectedItem()))
        Jobs::request(this, *job);
}
