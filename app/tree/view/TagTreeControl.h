#pragma once

#include "Job.h"

#include <QObject>
#include <QPointer>
#include <QVector>

class Application;
class QLabel;
class QPushButton;
class Reader;
class RootItem;
class TagTreeModel;
class TreeItem;
class TreeView;

/// Puts the tag tree into the main window's view and tells the rest of the program what the user
/// does there. A double click narrows the view to one reader, whose name then shows in the strip
/// that holds the back button.
class TagTreeControl : public QObject
{
    Q_OBJECT

public:
    TagTreeControl(Application* application, TreeView* view, QPushButton* clearTagsButton, QPushButton* backButton,
                   QLabel* readerName, QLabel* readerIcon, QWidget* dialogParent, QObject* parent);

    TreeItem* selectedItem() const;
    RootItem* rootItem() const;

public slots:
    void restoreReaderSelection();
    void itemSetRoot(const TreeItem* t);
    void removeOfflineReader();

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);
    void itemClicked(const TreeItem* t);
    void addReaderDialogRequested();
    void readerSelected(Reader* r);
    void readerUnselected();

private:
    QWidget* m_headerStrip;
    QLabel* m_readerName;
    QLabel* m_readerIcon;
    TagTreeModel* m_model;
    QVector<QPointer<TreeItem>> m_expandedBeforeReset;
    // The view's current row, or the row above it that a clear leaves.
    QPointer<TreeItem> m_currentBeforeReset;
    bool m_currentWasSelected = false;
};
