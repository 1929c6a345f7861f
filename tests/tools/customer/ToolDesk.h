#pragma once

#include "GrantPermissions.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "Program.h"
#include "ToolConfig.h"

#include <QTest>

/// The program with one attached reader, whose tags are in the tree.
class ToolDesk
{
public:
    explicit ToolDesk(const Sim::ReaderSpec& spec, int lastTag = 0)
        : device(spec)
    {
        program.attach(device);
        program.finishJobs();
        program.scanUntilShown(device.tag(lastTag).idText());
        device.clearLog();
    }

    /// Starts the tool from its menu, passes the selection dialog and runs the script.
    template <typename Tool>
    void run(const QString& name, const ModalScript::Script& script,
             const ModalScript::Script& select = acceptSelection)
    {
        driveDialog<Tool>([&] { driveDialog<ToolConfig>([&] { program.ui().trigger(name); }, select); }, script);
    }

    static void acceptSelection(WindowDriver& selection) { selection.click("startButton"); }
    /// "Configure", and the selection dialog is closed at once.
    static void cancelConfigure(WindowDriver& tool)
    {
        driveDialog<ToolConfig>([&] { tool.click("configureButton"); },
                                [](WindowDriver& selection) { selection.click("closeButton"); });
    }

    Sim::SimulatedReader device;
    Program program;
};
