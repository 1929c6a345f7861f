#include "ToolController.h"

#include "DifferentTagIdCounter.h"
#include "PlainMessageBox.h"
#include "ReaderControll.h"
#include "TagInitializer.h"
#include "TagMatcher.h"
#include "TagSearch.h"
#include "TagTempMeasure.h"
#include "Tool.h"

#include <QAction>

template <typename ConcreteTool>
void ToolController::add(Group& group)
{
    auto* tool = new ConcreteTool(m_modelData, m_dialogParent);
    connect(tool, &ConcreteTool::appendGlobalJob, this, &ToolController::appendGlobalJob);
    group.tools.insert(tool->name(), tool);
    group.actions.append(createAction(tool));
}

ToolController::ToolController(ModelData* modelData, ReaderControll* readerControll, QWidget* dialogParent,
                               QObject* parent)
    : QObject(parent)
    , QkivTraceModule("DemoController")
    , m_modelData(modelData)
    , m_readerControll(readerControll)
    , m_dialogParent(dialogParent)
{
    add<DifferentTagIdCounter>(m_general);
    add<TagSearch>(m_general);
    add<TagMatcher>(m_general);
    add<TagTempMeasure>(m_general);
    add<TagInitializer>(m_general);
}

bool ToolController::executeTool(const QString& name)
{
    for (const Group* group : {&m_general, &m_demos, &m_custom}) {
        if (Tool* tool = group->tools.value(name))
            return tool->execTool();
    }
    return false;
}

QAction* ToolController::createAction(Tool* tool)
{
    auto* action = new QAction(tool->icon(), tool->name(), m_dialogParent);
    action->setObjectName(tool->name());
    action->setData(tool->name());
    connect(action, &QAction::triggered, this, [this, tool] { toolSelected(tool); });
    return action;
}

void ToolController::toolSelected(Tool* tool)
{
    if (m_readerControll->inventoryActive()) {
        PlainMessageBox::critical(m_dialogParent, "Reader Settings",
                                  "You must stop the scan before you can start a demo.");
        return;
    }
    trc(0, "Starting tool >>" + tool->name() + "<<.");
    tool->execTool();
}
