#include "ConfigDialog.h"

namespace {

struct TagFailure
{
    QkivGlobal::TMIResult result;
    const char* suffix;
    void (ConfigDialog::*showColour)();
};

constexpr TagFailure TagFailures[] = {
    {QkivGlobal::TMI_TAG_NOT_IN_RANGE, " - ERROR -- \n Tag is not in the range of the reader...",
     &ConfigDialog::showTagUnreachable},
    {QkivGlobal::TMI_MEMORY_OVERRUN, " - ERROR -- \n Memory overrun...", &ConfigDialog::showMemoryOverrun},
    {QkivGlobal::TMI_MEMORY_LOCKED, " - ERROR -- \n Memory is locked, you must specify a access password...",
     &ConfigDialog::showMemoryLocked},
    {QkivGlobal::TMI_INSUFFICIENT_POWER, " - ERROR -- \n Tag has insufficient power...",
     &ConfigDialog::showInsufficentPower},
    {QkivGlobal::TMI_WRONG_PASSWORD, " - ERROR -- \n Wrong password...", &ConfigDialog::showWrongPassword},
};

} // namespace

void ConfigDialog::setInfoEdit(QTextEdit* edit)
{
    m_lines.setEdit(edit);
}

void ConfigDialog::infoSet(const QString& text)
{
    m_lines.set(text);
}

void ConfigDialog::infoSetProcessing(const QString& text)
{
    infoSet(text);
    showProcessing();
}

void ConfigDialog::infoSetOK(const QString& text)
{
    infoSet(text);
    showOK();
}

void ConfigDialog::infoSetError(const QString& text)
{
    infoSet(text);
    showNOK();
}

void ConfigDialog::infoAppend(const QString& text)
{
    m_lines.append(text);
}

void ConfigDialog::infoAppendError(const QString& text)
{
    m_lines.appendError(text);
}

bool ConfigDialog::infoAppendResult(QkivGlobal::Result result, const QString& success, const QString& failure)
{
    return m_lines.appendResult(result, success, failure);
}

void ConfigDialog::handleError(QkivGlobal::TMIResult result, const QString& text)
{
    if (result == QkivGlobal::TMI_OK) {
        showOK();
        return;
    }
    for (const TagFailure& failure : TagFailures) {
        if (failure.result == result) {
            infoSet("-- " + text + failure.suffix);
            (this->*failure.showColour)();
            return;
        }
    }
    infoSetError("-- " + text + " - ERROR --");
}

void ConfigDialog::clearInfo()
{
    m_lines.clear();
}

void ConfigDialog::showProcessing()
{
    m_lines.showState(StatusPane::Processing);
}

void ConfigDialog::showOK()
{
    m_lines.showState(StatusPane::Ok);
}

void ConfigDialog::showTagUnreachable()
{
    m_lines.showState(StatusPane::TagUnreachable);
}

void ConfigDialog::showWrongPassword()
{
    m_lines.showState(StatusPane::WrongPassword);
}

void ConfigDialog::showMemoryOverrun()
{
    m_lines.showState(StatusPane::MemoryOverrun);
}

void ConfigDialog::showMemoryLocked()
{
    m_lines.showState(StatusPane::MemoryLocked);
}

void ConfigDialog::showInsufficentPower()
{
    m_lines.showState(StatusPane::InsufficientPower);
}

void ConfigDialog::showNOK()
{
    m_lines.showState(StatusPane::Error);
}
