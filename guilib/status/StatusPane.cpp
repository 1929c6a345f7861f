#include "StatusPane.h"

#include <QScrollBar>
#include <QTextEdit>

namespace {

QColor lightened(Qt::GlobalColor colour)
{
    constexpr int Percent = 150;
    return QColor(colour).lighter(Percent);
}

} // namespace

StatusPane* StatusPane::of(QTextEdit* edit)
{
    auto* pane = edit->findChild<StatusPane*>(QString(), Qt::FindDirectChildrenOnly);
    return pane ? pane : new StatusPane(edit);
}

StatusPane::StatusPane(QTextEdit* edit)
    : QObject(edit)
    , m_edit(edit)
{
    edit->document()->setMaximumBlockCount(MaximumLines);
}

QColor StatusPane::colourOf(State state)
{
    switch (state) {
    case Blank:
        break;
    case Processing:
        return lightened(Qt::gray);
    case Ok:
        return lightened(Qt::green);
    case Error:
        return lightened(Qt::red);
    case TagUnreachable:
        return Qt::gray;
    case WrongPassword:
        return Qt::darkRed;
    case MemoryOverrun:
        return lightened(Qt::magenta);
    case MemoryLocked:
        return lightened(Qt::cyan);
    case InsufficientPower:
        return lightened(Qt::blue);
    }
    return Qt::white;
}

void StatusPane::setText(const QString& text)
{
    if (m_actionFailed)
        append(text);
    else
        m_edit->setPlainText(text);
}

// QTextEdit::append would take whatever looks like HTML for HTML.
void StatusPane::append(const QString& text)
{
    QScrollBar* scrollBar = m_edit->verticalScrollBar();
    const bool followsEnd = scrollBar->value() == scrollBar->maximum();
    if (m_edit->document()->blockCount() >= MaximumLines)
        dropOldestLines();

    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_edit->document()->isEmpty() ? text : '\n' + text);

    if (followsEnd)
        scrollBar->setValue(scrollBar->maximum());
}

void StatusPane::dropOldestLines()
{
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, DroppedLines);
    cursor.removeSelectedText();
}

void StatusPane::clear()
{
    if (m_actionFailed)
        return;
    m_edit->clear();
    showState(Blank);
}

void StatusPane::showState(State state)
{
    const bool isFailure = state >= Error;
    if (isFailure && m_openActions > 0)
        m_actionFailed = true;

    if (isFailure || !m_actionFailed) {
        QPalette palette = m_edit->palette();
        palette.setBrush(QPalette::Base, colourOf(state));
        m_edit->setPalette(palette);
    }
    m_edit->repaint();
}
