#include "InputCaptureTextBrowser.h"

void InputCaptureTextBrowser::keyPressEvent(QKeyEvent* event)
{
    if (m_capturing)
        emit keyPressed(event);
    else
        QTextBrowser::keyPressEvent(event);
}

// Tab reaches keyPressEvent only if it has not moved the focus.
bool InputCaptureTextBrowser::focusNextPrevChild(bool next)
{
    return !m_capturing && QTextBrowser::focusNextPrevChild(next);
}
