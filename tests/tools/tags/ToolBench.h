#pragma once

#include "Bench.h"
#include "ModalScript.h"
#include "ModelData.h"
#include "Reader.h"
#include "SoundManager.h"
#include "ToolConfig.h"

/// A bench whose reader is the only one that a tool is offered.
class ToolBench : public Bench, public ModelData
{
public:
    static constexpr quint16 Attenuation = 4;

    explicit ToolBench(Sim::ReaderSpec spec = Sim::passiveReader())
        : Bench(spec.withSettings([](Sim::DeviceSettings& settings) { settings.attenuation = Attenuation; }))
        , m_row(reader())
    {
        if (!SoundManager::d)
            SoundManager::initInstance(qApp);
    }

    QStringList readerList() const override { return {m_row.readerId()}; }
    QStringList tagList() const override { return {}; }
    QStringList tagListOfReader(const QString&) const override { return {}; }
    Reader* getReader(const QString&) override { return &m_row; }

    /// Fills the selection dialog in, presses its Start, and works the tool until it has closed.
    template <typename ConcreteTool>
    void run(const ModalScript::Script& work, const ModalScript::Script& select = {})
    {
        ConcreteTool tool(this, nullptr);
        driveDialog<ToolConfig>(
            [&] {
                driveExec(
                    tool, [&] { return tool.execTool(); }, work);
            },
            [&](WindowDriver& selection) {
                if (select)
                    select(selection);
                selection.click("startButton");
            });
    }

private:
    Reader m_row;
};
