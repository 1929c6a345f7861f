#include "RedrawThrottle.h"

RedrawThrottle::RedrawThrottle(std::function<void()> draw)
    : m_draw(std::move(draw))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(IntervalMs);
    m_timer.callOnTimeout([this] { m_draw(); });
}

void RedrawThrottle::request()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void RedrawThrottle::flush()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_draw();
}
