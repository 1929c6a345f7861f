#include "RunControl.h"

#include "CloseGuard.h"
#include "QkivButtonIcons.h"

#include <QAbstractButton>

#include <utility>

RunControl::RunControl(QAbstractButton* button)
    : QObject(button)
    , m_button(button)
{
    setCaptions(tr("Start"), tr("Stop"));
    connect(button, &QAbstractButton::clicked, this, &RunControl::toggle);
}

void RunControl::setCaptions(const QString& idle, const QString& running)
{
    m_idleCaption = idle;
    m_runningCaption = running;
    updateButton();
}

void RunControl::setStopWaitsForStep(bool waits)
{
    m_stopWaitsForStep = waits;
    updateButton();
}

void RunControl::guardWindow(QWidget* window)
{
    new CloseGuard(window, [control = QPointer(this)] { return control && control->isRunning(); });
}

bool RunControl::begin()
{
    if (m_running)
        return false;
    m_running = true;
    m_keepRunning = true;
    for (QWidget* input : qAsConst(m_inputs)) {
        if (!input->testAttribute(Qt::WA_ForceDisabled)) {
            input->setEnabled(false);
            m_lockedInputs.append(input);
        }
    }
    updateButton();
    emit started();
    return true;
}

void RunControl::requestStop()
{
    if (!std::exchange(m_keepRunning, false))
        return;
    updateButton();
    emit stopRequested();
}

void RunControl::end()
{
    if (!std::exchange(m_running, false))
        return;
    m_keepRunning = false;
    for (const QPointer<QWidget>& input : std::exchange(m_lockedInputs, {})) {
        if (input)
            input->setEnabled(true);
    }
    updateButton();
    emit finished();
}

void RunControl::toggle()
{
    if (m_running)
        requestStop();
    else
        emit startRequested();
}

// A click while the run winds down would otherwise start the next one at once; toggle() ignores it.
// Where the stop waits for a step, the button says so and takes no click.
void RunControl::updateButton()
{
    const bool stopping = m_running && !m_keepRunning;
    const bool waiting = stopping && m_stopWaitsForStep;
    m_button->setText(waiting ? tr("Stopping...") : m_keepRunning ? m_runningCaption : m_idleCaption);
    m_button->setIcon(QIcon(QkivGlobal::getButtonIconResourcePath(m_keepRunning || waiting ? "stop" : "start")));
    if (waiting && m_button->isEnabled()) {
        m_button->setEnabled(false);
        m_buttonLocked = true;
    } else if (!waiting && std::exchange(m_buttonLocked, false)) {
        m_button->setEnabled(true);
    }
}
