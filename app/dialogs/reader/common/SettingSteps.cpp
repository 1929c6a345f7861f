#include "SettingSteps.h"

#include "QkivProgressDialog.h"

namespace {

QString notWrittenLine(const SettingSteps::Subject& subject)
{
    return subject.notWrittenLine ? subject.notWrittenLine : QString("ERR: Could not write ") + subject.notWritten;
}

} // namespace

SettingSteps::SettingSteps(QTextEdit* infoEdit, std::vector<Step> steps)
    : m_steps(std::move(steps))
{
    ConfigDialog::setInfoEdit(infoEdit);
}

bool SettingSteps::read(QkivProgressDialog* progress)
{
    bool allRead = true;
    for (Step& step : m_steps) {
        if (!step.controls.isOffered())
            continue;
        const bool ok = infoAppendResult(step.read(), QString("OK:  Read ") + step.subject.read,
                                         QString("ERR: Could not read ") + step.subject.notRead);
        step.controls.setKnown(ok);
        allRead &= ok;
        if (progress)
            progress->increasePorgressBar();
    }
    return allRead;
}

void SettingSteps::noteShown()
{
    for (Step& step : m_steps)
        step.controls.noteShown();
}

bool SettingSteps::write(QkivProgressDialog* progress)
{
    bool allWritten = true;
    for (Step& step : m_steps) {
        if (!step.controls.mayBeWritten())
            continue;
        const bool ok =
            infoAppendResult(step.write(), QString("OK:  Wrote ") + step.subject.written, notWrittenLine(step.subject));
        if (ok)
            step.controls.setKnown(true);
        allWritten &= ok;
        if (progress)
            progress->increasePorgressBar();
    }
    return allWritten;
}
