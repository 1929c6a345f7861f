/*
 * Refills one popup for each right-click and runs the chosen entry on the row under the mouse.
 * showPopup() keeps that row in m_popupItem, adds the actions that suit it and blocks in exec().
 * The tree can change while the menu is open, so a slot that needs the row asks popupRow() again
 * and does nothing on null. The settings, pipe and engineering slots hand a job to
 * Jobs::request(); removing a reader, clearing the tags and copying an id are done directly.
 */
#include "TagTreeContextMenu.h"

#include "Jobs.h"
#include "Permissions.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "Reader.h"
#include "ReaderEntry.h"
#include "RootItem.h"
#include "SettingsJob.h"
#include "TagEntry.h"
#include "TagTreeModel.h"
#include "TagTreeProxy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTreeView>

namespace {

/// Makes up for the view's header, which lies above the viewport.
constexpr QPoint PopupOffset(3, 25);

} // namespace

// The slot may be a member function, a signal or a lambda. The action belongs to this object and
// not to the menu, so QMenu::clear() takes it out without deleting it.
template <typename Slot>
QAction* TagTreeContextMenu::makeAction(const QString& text, const QString& iconName, Slot slot)
{
    auto* action = new QAction(QIcon(QkivGlobal::getButtonIconResourcePath(iconName)), text, this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// The QPointer is null once the row is deleted, isInTree() rules out one that only left the tree,
// and the cast rules out other classes. With TreeItem as Row, a row of any class passes.
template <typename Row>
const Row* TagTreeContextMenu::popupRow() const
{
    // A row that has left the tree may live on for a moment.
    return m_popupItem && m_popupItem->isInTree() ? qobject_cast<const Row*>(m_popupItem.data()) : nullptr;
}

TagTreeContextMenu::TagTreeContextMenu(QTreeView* view, TagTreeModel* model, TagTreeProxy* proxy, QWidget* dialogParent,
                                       QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_model(model)
    , m_proxy(proxy)
    , m_dialogParent(dialogParent)
    , m_menu(new QMenu("Tag Context Menu", view))
    , m_settings(makeAction("Settings", "preferences", &TagTreeContextMenu::settingsRequested))
    , m_applicationSettings(
          makeAction("Application Settings", "settings", &TagTreeContextMenu::applicationSettingsRequested))
    , m_addReader(makeAction("Add reader", "add", &TagTreeContextMenu::addReaderDialogRequested))
    , m_removeReader(makeAction("Remove reader", "minus", &TagTreeContextMenu::removeReaderRequested))
    , m_clearTags(makeAction("Clear Tags", "clear", [model] { model->clearTags(); }))
    , m_copyTagId(makeAction("Copy TagId to Clipboard", "copy", &TagTreeContextMenu::copyToClipboardRequested))
    , m_pipeEditor(makeAction("Pipe Editor", "pipe", &TagTreeContextMenu::pipeEditorRequested))
    , m_engineering(makeAction("Engineering Mode", "engineering", &TagTreeContextMenu::engineeringRequested))
{
    // Makes the view emit customContextMenuRequested, which has to be connected to showPopup() for
    // the menu to appear.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TagTreeContextMenu::showPopup(const QPoint& point)
{
    // Set before the menu is filled, since popupRow() reads it.
    m_popupItem = m_proxy->itemAt(m_view->indexAt(point));
    // Also deletes the separators of the last popup, which the menu owns.
    m_menu->clear();
    if (const auto* reader = popupRow<ReaderEntry>())
        addReaderEntries(*reader);
    else if (const auto* tag = popupRow<TagEntry>())
        addTagEntries(*tag);
    else if (popupRow<RootItem>())
        m_menu->addActions({m_addReader, m_settings, m_clearTags});
    else
        return;
    m_menu->exec(m_view->mapToGlobal(point) + PopupOffset);
}

void TagTreeContextMenu::addReaderEntries(const ReaderEntry& row)
{
    const quint32 caps = row.reader()->readerCaps();
    // Either bit is enough: a reader with CAP_UPDATE alone still gets the entry.
    if (caps & (QkivGlobal::CAP_UPDATE | QkivGlobal::CAP_SETTINGS))
        m_menu->addAction(m_settings);
    if (caps & QkivGlobal::CAP_APPLICATION_SETTINGS)
        m_menu->addAction(m_applicationSettings);
    // Separators can meet when the entries between them are left out; QMenu collapses such runs by
    // default.
    m_menu->addSeparator();
    if (Permissions::d->pipesEnabled()) {
        m_menu->addAction(m_pipeEditor);
        m_menu->addSeparator();
    }
    // Needs both the reader's capability and the permission.
    if ((caps & QkivGlobal::CAP_ENGINEERING) && Permissions::d->readerAnyEngineering())
        m_menu->addAction(m_engineering);
    m_menu->addSeparator();
    m_menu->addAction(m_removeReader);
}

void TagTreeContextMenu::addTagEntries(const TagEntry& row)
{
    m_menu->addAction(m_settings);
    m_menu->addSeparator();
    // The first reader() is the tag's reader row, the second the reader behind that row.
    if (row.reader()->reader()->readerType() == QkivGlobal::READER_PASSIVE && Permissions::d->tagEngineering()) {
        m_menu->addAction(m_engineering);
        m_menu->addSeparator();
    }
    m_menu->addAction(m_copyTagId);
}

void TagTreeContextMenu::settingsRequested()
{
    // A row that has left gives null here, for which settingsJobFor() has no job.
    if (const std::optional<Job> job = settingsJobFor(popupRow<TreeItem>()))
        Jobs::request(this, *job);
}

void TagTreeContextMenu::applicationSettingsRequested()
{
    if (const auto* reader = popupRow<ReaderEntry>())
        Jobs::request(this, Jobs::showAppSettingsOfReader(reader->readerId()));
}

void TagTreeContextMenu::pipeEditorRequested()
{
    if (const auto* reader = popupRow<ReaderEntry>())
        Jobs::request(this, Jobs::showPipeOfReader(reader->readerId()));
}

void TagTreeContextMenu::engineeringRequested()
{
    // Both the reader's and the tag's menu share this action, so the row's class decides which job
    // it means.
    if (const auto* reader = popupRow<ReaderEntry>())
        Jobs::request(this, Jobs::showEngineeringForReader(reader->readerId()));
    else if (const auto* tag = popupRow<TagEntry>())
        Jobs::request(this, Jobs::showEngineeringForTag(tag->reader()->readerId(), tag->tagId(), tag->antennaId()));
}

void TagTreeContextMenu::removeReaderRequested()
{
    // Checked before asking, so that no question appears for a row that left while the menu was
    // open.
    if (!popupRow<ReaderEntry>())
        return;
    const auto answer =
        PlainMessageBox::question(m_dialogParent, "Remove Reader", "Do you want to remove the selected reader?",
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The row may have been replaced while the question stood.
    const auto* reader = popupRow<ReaderEntry>();
    // No is the default button, so pressing Enter at once keeps the reader.
    if (reader && answer == QMessageBox::Yes)
        m_model->rootItem()->removeReader(reader->readerId());
}

void TagTreeContextMenu::copyToClipboardRequested()
{
    // Copies visualTagId(), not the tagId() that the jobs carry.
    if (const auto* tag = popupRow<TagEntry>())
        QGuiApplication::clipboard()->setText(tag->visualTagId());
}
