/*
 * Runs a table of steps, in table order to read and in writeOrder() to write. A read first asks
 * for the offered values and marks their controls as known or unknown, and then lets the steps
 * show what they hold. The caller fills the remaining controls and calls noteShown(), which gives
 * a later write the basis for telling a user's change from a default.
 */
#include "SettingSteps.h"

#include "QkivProgressDialog.h"
#include "QkivReaderInterface.h"

#include <QWidget>

#include <utility>

namespace {

SettingSteps::WriteLines linesOf(const SettingSteps::Subject& subject)
{
    return {QString("OK:  Wrote ") + subject.written,
            subject.notWrittenLine ? subject.notWrittenLine : QString("ERR: Could not write ") + subject.notWritten};
}

} // namespace

SettingSteps::SettingSteps(QTextEdit* infoEdit, std::vector<Step> steps, const char* readFailurePrefix)
    : m_status(infoEdit)
    , m_steps(std::move(steps))
    , m_readFailurePrefix(readFailurePrefix)
{
}

// Call it before read(): a step whose first control is disabled is skipped there and, by default,
// in write().
void SettingSteps::offerTo(const QkivReaderInterface& reader)
{
    for (const Step& step : m_steps) {
        for (QWidget* control : step.gated)
            control->setEnabled(step.gate.admits(reader.softwareRevision()));
    }
}

bool SettingSteps::read(QkivProgressDialog* progress)
{
    bool allRead = true;
    for (Step& step : m_steps) {
        if (!step.read || !step.controls.isOffered())
            continue;
        const bool ok = m_status.appendResult(step.read(), QString("OK:  Read ") + step.subject.read,
                                              m_readFailurePrefix + QString(step.subject.notRead));
        step.controls.setKnown(ok);
        allRead &= ok;
        if (progress)
            progress->increasePorgressBar();
    }
    // Failed and skipped steps are shown too, with whatever they hold.
    for (const Step& step : m_steps) {
        if (step.show)
            step.show();
    }
    return allRead;
}

void SettingSteps::noteShown()
{
    // A step that is not read was filled elsewhere, and a read leaves what the user typed there.
    for (Step& step : m_steps) {
        if (step.read)
            step.controls.noteShown();
    }
}

bool SettingSteps::write(QkivProgressDialog* progress)
{
    bool allWritten = true;
    for (Step* step : writeOrder()) {
        if (!isWritten(*step))
            continue;
        allWritten &= write(*step);
        if (progress)
            progress->increasePorgressBar();
    }
    return allWritten;
}

bool SettingSteps::isWritten(const Step& step) const
{
    if (!step.write && !step.checkedWrite)
        return false;
    // A step's own test replaces the default one entirely, including the check that its controls
    // are enabled.
    return step.isWritten ? step.isWritten() : step.controls.mayBeWritten();
}

bool SettingSteps::write(Step& step)
{
    if (step.checkedWrite)
        return step.checkedWrite();
    const WriteLines lines = step.writeLines ? step.writeLines() : linesOf(step.subject);
    const bool ok = m_status.appendResult(step.write(), lines.written, lines.notWritten);
    // A failed write leaves the mark alone, so a value known from a read can be tried again.
    if (ok)
        step.controls.setKnown(true);
    return ok;
}

std::vector<SettingSteps::Step*> SettingSteps::writeOrder()
{
    std::vector<Step*> order;
    for (Step& step : m_steps) {
        order.push_back(&step);
        // A flag on C turns A, B, C into A, C, B. On the first step it has no effect.
        if (step.writtenBeforePrevious && order.size() > 1)
            std::swap(order[order.size() - 1], order[order.size() - 2]);
    }
    return order;
}
