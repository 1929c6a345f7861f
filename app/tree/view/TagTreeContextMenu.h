#pragma once

#include "Job.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QTreeView;
class ReaderEntry;
class TagEntry;
class TagTreeModel;
class TagTreeProxy;
class TreeItem;

/// The tree's right-click menu. Its entries depend on the row, on what its reader can do and on the
/// permissions. They act on the row that was clicked, and do nothing if that has left the tree since.
class TagTreeContextMenu : public QObject
{
    Q_OBJECT

public:
    TagTreeContextMenu(QTreeView* view, TagTreeModel* model, TagTreeProxy* proxy, QWidget* dialogParent,
                       QObject* parent);

public slots:
    /// The point is in the coordinates of the view's viewport.
    void showPopup(const QPoint& point);

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);
    void addReaderDialogRequested();

private:
    void addReaderEntries(const ReaderEntry& row);
    void addTagEntries(const TagEntry& row);
    template <typename Slot>
    QAction* makeAction(const QString& text, const QString& iconName, Slot slot);

    void settingsRequested();
    void applicationSettingsRequested();
    void pipeEditorRequested();
    void engineeringRequested();
    void removeReaderRequested();
    void copyToClipboardRequested();

    /// Null if the row has left the tree or is of another class.
    template <typename Row>
    const Row* popupRow() const;

    QTreeView* m_view;
    TagTreeModel* m_model;
    TagTreeProxy* m_proxy;
    QWidget* m_dialogParent;
    QMenu* m_menu;
    QAction* m_settings;
    QAction* m_applicationSettings;
    QAction* m_addReader;
    QAction* m_removeReader;
    QAction* m_clearTags;
    QAction* m_copyTagId;
    QAction* m_pipeEditor;
    QAction* m_engineering;
    QPointer<TreeItem> m_popupItem;
};
