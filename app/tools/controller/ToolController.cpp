/*
 * Creates the tools in three groups and gives each a menu action. The general tools and one demo
 * are made at once, the others as soon as a permission allows them. A tool starts either from its
 * action, through toolSelected, which refuses during a scan, or by name through executeTool.
 */
#include "ToolController.h"

#include "DifferentTagIdCounter.h"
#include "G2iL_LED_Demo.h"
#include "GlavinToy_Demo.h"
#include "Hurnet_TagCountChecker.h"
#include "Permissions.h"
#include "PlainMessageBox.h"
#include "Quarvel_Diagnostic.h"
#include "RS485Commander.h"
#include "ReaderControll.h"
#include "TagInitializer.h"
#include "TagMatcher.h"
#include "TagSearch.h"
#include "TagTempMeasure.h"
#include "Tool.h"
#include "WlanCommander.h"

#include <QAction>

// ConcreteTool needs a constructor taking model data and parent, and an appendGlobalJob signal.
// Its name is the map key, so names within a group must differ.
template <typename ConcreteTool>
void ToolController::add(Group& group)
{
    auto* tool = new ConcreteTool(m_modelData, m_dialogParent);
    connect(tool, &ConcreteTool::appendGlobalJob, this, &ToolController::appendGlobalJob);
    group.tools.insert(tool->name(), tool);
    group.actions.append(createAction(tool));
}

template <typename ConcreteTool>
bool ToolController::addOnce(Group& group)
{
    // Recognises the tool by its type, so its name plays no part.
    const auto isThatTool = [](Tool* tool) { return dynamic_cast<ConcreteTool*>(tool) != nullptr; };
    if (std::any_of(group.tools.cbegin(), group.tools.cend(), isThatTool))
        return false;
    add<ConcreteTool>(group);
    return true;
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
    add<RS485Commander>(m_general);
    add<WlanCommander>(m_general);
    add<G2iL_LED_Demo>(m_demos);
    connect(Permissions::d, &Permissions::permissionsChanged, this, &ToolController::permissionsChanged);
    // The signal reports only later changes; this call picks up the permissions that hold already.
    permissionsChanged();
}

void ToolController::permissionsChanged()
{
    // addOnce runs only with the permission. Each result is stored first, so no tool's check is
    // skipped because of another, and two new custom tools cause one signal. A tool once added
    // stays when its permission is withdrawn.
    const bool diagnostic = Permissions::d->toolQuarvelDiagnosticsAllowed() && addOnce<Quarvel_Diagnostic>(m_custom);
    const bool toy = Permissions::d->toolGlavinToyDemoAllowed() && addOnce<GlavinToy_Demo>(m_demos);
    const bool checker = Permissions::d->toolHurnetCheckerAllowed() && addOnce<Hurnet_TagCountChecker>(m_custom);
    if (diagnostic || checker)
        emit customToolsChanged();
    if (toy)
        emit demosChanged();
}

bool ToolController::executeTool(const QString& name)
{
    for (const Group* group : {&m_general, &m_demos, &m_custom}) {
        // value() gives null for a name that the group does not have, and the search goes on.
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
