#pragma once

#include <QPointer>

class StatusPane;

/// Marks one action of the user, for as long as it lives. Once a failure has been shown within it,
/// nothing wipes that line or its colour: later texts are appended in place of replacing, and
/// clearing and the OK and processing colours have no effect. Actions nest; the outermost counts.
///
///     const StatusAction action = beginAction();
///     writeSettings();  // may call infoSetError
///     reloadSettings(); // may call clearInfo and infoSetOK
///     if (!action.failed())
///         accept();
class StatusAction
{
public:
    explicit StatusAction(StatusPane* pane);
    ~StatusAction();

    bool failed() const;

private:
    Q_DISABLE_COPY_MOVE(StatusAction)

    QPointer<StatusPane> m_pane;
};
