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

void RunControl::setIdleCaptionAtStop(bool atStop)
{
    m_idleCaptionAtStop = atStop;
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
void RunControl::updateButton()
{
    const bool showsRun = m_idleCaptionAtStop ? m_keepRunning : m_running;
    m_button->setText(showsRun ? m_runningCaption : m_idleCaption);
    m_button->setIcon(QIcon(QkivGlobal::getButtonIconResourcePath(showsRun ? "stop" : "start")));
}
