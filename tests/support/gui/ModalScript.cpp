#include "ModalScript.h"

#include "TestFailure.h"

#include <QApplication>
#include <QThread>

namespace {

constexpr int PollIntervalMs = 1;
constexpr int PatienceMs = 30000;

} // namespace

ModalScript::ModalScript(Matcher matches, Script script)
    : m_matches(std::move(matches))
    , m_script(std::move(script))
    , m_outerLoopLevel(QThread::currentThread()->loopLevel())
{
    m_timer.callOnTimeout([this] { poll(); });
    m_timer.start(PollIntervalMs);
}

ModalScript::~ModalScript()
{
    if (!m_hasRun)
        failTest("The dialog was never shown");
}

void ModalScript::waitUntilRun() const
{
    // The destructor reports a timeout.
    std::ignore = QTest::qWaitFor([this] { return m_hasRun; }, PatienceMs);
}

void ModalScript::poll()
{
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A dialog may show itself and process events before it enters exec().
    if (!dialog || !m_matches(dialog) || QThread::currentThread()->loopLevel() <= m_outerLoopLevel)
        return;
    m_timer.stop();
    {
        WindowDriver window(dialog);
        m_script(window);
    }
    m_hasRun = true;

    if (dialog && dialog->isVisible())
        dialog->reject();
    // One that refuses would keep the test waiting for ever.
    if (dialog && dialog->isVisible())
        dialog->QDialog::done(QDialog::Rejected);
}
