#include "PollControl.h"

#include <QDialog>

PollControl::PollControl(QAbstractButton* button, QDialog* dialog)
    : RunControl(button)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PollControl::shot);
    connect(this, &RunControl::finished, &m_timer, &QTimer::stop);
    connect(this, &RunControl::stopRequested, this, &RunControl::end);
    connect(dialog, &QDialog::finished, this, &RunControl::end);
}

void PollControl::scheduleShot(int delayMs)
{
    if (isRunning())
        m_timer.start(delayMs);
}
