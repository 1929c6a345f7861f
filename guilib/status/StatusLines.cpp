#include "StatusLines.h"

void StatusLines::setEdit(QTextEdit* edit)
{
    m_pane = edit ? StatusPane::of(edit) : nullptr;
}

void StatusLines::set(const QString& text)
{
    if (m_pane)
        m_pane->setText(text);
}

void StatusLines::setOK(const QString& text)
{
    set(text);
    showState(StatusPane::Ok);
}

void StatusLines::setError(const QString& text)
{
    set(text);
    showState(StatusPane::Error);
}

void StatusLines::append(const QString& text)
{
    if (m_pane)
        m_pane->append(text);
}

void StatusLines::appendError(const QString& text)
{
    append(text);
    showState(StatusPane::Error);
}

bool StatusLines::appendResult(QkivGlobal::Result result, const QString& success, const QString& failure)
{
    const bool ok = result == QkivGlobal::RES_OK;
    if (ok)
        append(success);
    else
        appendError(failure);
    return ok;
}

void StatusLines::clear()
{
    if (m_pane)
        m_pane->clear();
}

void StatusLines::showState(StatusPane::State state)
{
    if (m_pane)
        m_pane->showState(state);
}
