/*
 * A timer polls the first step of a queue and, once it is due, posts its action to the event loop.
 * Both also work in the nested loop of a dialog, so later steps can operate what an earlier action
 * has opened.
 */
#include "UserScript.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

namespace {

constexpr int PollIntervalMs = 2;
constexpr int PatienceMs = 60'000;

} // namespace

UserScript::UserScript()
{
    m_timer.callOnTimeout([this] { poll(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &m_timer,
                     [this] { m_programIsWaiting = true; });
}

void UserScript::add(const QString& description, Condition isDue, Action action)
{
    m_steps.enqueue({description, std::move(isDue), std::move(action)});
}

void UserScript::run()
{
    m_sinceLastStep.start();
    m_timer.start(PollIntervalMs);
    QEventLoop loop;
    m_timer.callOnTimeout(&loop, [&] {
        // An empty queue is not enough: an action may still be blocking further up the stack.
        if (m_steps.isEmpty() && m_openActions == 0)
            loop.quit();
    });
    loop.exec();
    m_timer.stop();
}

void UserScript::poll()
{
    if (m_sinceLastStep.hasExpired(PatienceMs))
        qFatal("Stuck before: %s", m_steps.isEmpty() ? "the end" : qUtf8Printable(m_steps.head().description));
    if (m_actionIsPosted || m_steps.isEmpty() || !m_steps.head().isDue())
        return;

    m_actionIsPosted = true;
    ++m_openActions;
    // Posted and not called directly, because Qt does not fire a timer again while its slot is
    // still running; a blocking action would end the polling.
    QTimer::singleShot(0, &m_timer, [this, action = m_steps.dequeue().action] {
        m_actionIsPosted = false;
        m_programIsWaiting = false;
        m_sinceLastStep.start();
        action();
        --m_openActions;
    });
}
