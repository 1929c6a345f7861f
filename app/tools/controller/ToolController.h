#pragma once

#include "Job.h"
#include "QkivTraceModule.h"

#include <QMap>
#include <QObject>

class ModelData;
class QAction;
class ReaderControll;
class Tool;

/// The registry of the tools. It makes their menu actions, starts them, and passes their jobs on.
/// Tools and actions belong to the dialog parent.
class ToolController : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    ToolController(ModelData* modelData, ReaderControll* readerControll, QWidget* dialogParent,
                   QObject* parent = nullptr);

    // In the order of registration.
    QList<QAction*> getToolActions() const { return m_general.actions; }
    QList<QAction*> getCustomToolsActions() const { return m_custom.actions; }
    QList<QAction*> getDemoActions() const { return m_demos.actions; }

    // In ascending order.
    QStringList availableTools() const { return m_general.tools.keys(); }
    QStringList availableCustomTools() const { return m_custom.tools.keys(); }
    QStringList availableDemos() const { return m_demos.tools.keys(); }

public slots:
    /// Adds the customers' tools that have been unlocked since the last call.
    void permissionsChanged();
    /// Starts the tool even during a scan. False for an unknown name or a cancelled selection.
    bool executeTool(const QString& name);

signals:
    void customToolsChanged();
    void demosChanged();
    void appendGlobalJob(JobType type, const QVariantList& params);

private:
    struct Group
    {
        QMap<QString, Tool*> tools;
        QList<QAction*> actions;
    };

    template <typename ConcreteTool>
    void add(Group& group);
    /// False when the group has that tool already.
    template <typename ConcreteTool>
    bool addOnce(Group& group);
    QAction* createAction(Tool* tool);
    void toolSelected(Tool* tool);

    ModelData* m_modelData;
    ReaderControll* m_readerControll;
    QWidget* m_dialogParent;
    Group m_general;
    Group m_custom;
    Group m_demos;
};
