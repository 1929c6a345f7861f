#include "CloseGuard.h"

#include <QKeyEvent>
#include <QWidget>

CloseGuard::CloseGuard(QWidget* window, std::function<bool()> isBusy)
    : QObject(window)
    , m_isBusy(std::move(isBusy))
{
    window->installEventFilter(this);
}

bool CloseGuard::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Close && m_isBusy()) {
        event->ignore();
        return true;
    }
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel) &&
           m_isBusy();
}
