#pragma once

#include <QElapsedTimer>
#include <QQueue>
#include <QTimer>

#include <functional>

/// A user's actions, each done as soon as its condition holds. An action may block in a dialog or
/// in a run; the script goes on inside it.
class UserScript
{
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    UserScript();

    void add(const QString& description, Condition isDue, Action action);
    /// Returns when every action has. A step that does not come due ends the test program, since
    /// there is no way out of what blocks.
    void run();

    /// Whether the program has waited for input since the latest action began.
    bool programIsWaiting() const { return m_programIsWaiting; }

private:
    struct Step
    {
        QString description;
        Condition isDue;
        Action action;
    };

    void poll();

    QQueue<Step> m_steps;
    QTimer m_timer;
    QElapsedTimer m_sinceLastStep;
    bool m_actionIsPosted = false;
    bool m_programIsWaiting = false;
    int m_openActions = 0;
};
