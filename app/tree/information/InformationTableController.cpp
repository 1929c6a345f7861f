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
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(settingsButton, &QPushButton::clicked, this, &InformationTableController::advancedButtonClicked);
    connect(control, &TagTreeControl::itemClicked, this, &InformationTableController::setInformationItem);
    setInformationItem(control->selectedItem());
}

void InformationTableController::setInformationItem(const TreeItem* t)
{
    if (!t)
        return;

    const auto* row = qobject_cast<const ReaderEntry*>(t);
    m_settingsButton->setEnabled(!row || (row->reader()->readerCaps() & QkivGlobal::CAP_SETTINGS));
    m_settingsButton->setText(buttonCaption(t->itemType()));

    // The rows must be there before they can be spanned.
    m_model->setInformationItem(t);
    m_view->clearSpans();
    for (const int titleRow : t->informationSpan())
        m_view->setSpan(titleRow, TreeItem::NameColumn, 1, TreeItem::InformationColumnCount);

    m_view->resizeColumnToContents(TreeItem::NameColumn);
    m_view->setColumnWidth(TreeItem::NameColumn, qMax(ColumnWidth, m_view->columnWidth(TreeItem::NameColumn)));
}

void InformationTableController::advancedButtonClicked()
{
    if (const std::optional<Job> job = settingsJobFor(m_treeControl->selectedItem()))
        Jobs::request(this, *job);
}
