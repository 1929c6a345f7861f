/*
 * Holds the start back by returning false from start() and emits pipeStarted() from a single-shot
 * timer instead; stop() cancels a start that is still pending.
 */
#include "TriggerDelayFilter.h"

#include <QTimer>

TriggerDelayFilter::TriggerDelayFilter(Pipe* pipe)
    : PipeElement(pipe, "TriggerDelayFilter")
    , m_timer(new QTimer(this))
{
    registerRange("startDelay", 1);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PipeElement::pipeStarted);
}

bool TriggerDelayFilter::start()
{
    m_timer->start(static_cast<int>(m_startDelayMs));
    return false;
}

bool TriggerDelayFilter::stop()
{
    m_timer->stop();
    return true;
}
