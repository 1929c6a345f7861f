#pragma once

#include <QTimer>

#include <functional>

/// Turns any number of requests into at most 25 redraws a second. A request is always followed by
/// a redraw, so the last data are always shown.
class RedrawThrottle
{
public:
    static constexpr int IntervalMs = 40;

    explicit RedrawThrottle(std::function<void()> draw);

    /// Cheap enough to call for every sample.
    void request();
    /// Draws now if a redraw is due: at the end of a run, or before an export.
    void flush();
    /// Drops a redraw that is due.
    void cancel() { m_timer.stop(); }

private:
    std::function<void()> m_draw;
    QTimer m_timer;
};
