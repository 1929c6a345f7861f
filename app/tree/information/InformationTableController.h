#pragma once

#include "Job.h"

#include <QModelIndex>
#include <QObject>

class InformationTableModel;
class QPushButton;
class QTableView;
class TagTreeControl;
class TreeItem;

/// Shows the properties of the row that was clicked in the tree, and drives the button under them,
/// which asks for that row's settings.
class InformationTableController : public QObject
{
    Q_OBJECT

public:
    InformationTableController(TagTreeControl* control, QTableView* view, QPushButton* settingsButton, QObject* parent);

public slots:
    void setInformationItem(const TreeItem* t);
    void advancedButtonClicked();

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);

private:
    void fitRows(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    QTableView* m_view;
    QPushButton* m_settingsButton;
    InformationTableModel* m_model;
    TagTreeControl* m_treeControl;
};
