#pragma once

#include "PipeElement.h"

class QTimer;

/// Passes the start on after a delay. Everything else passes at once.
class TriggerDelayFilter : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(uint startDelay MEMBER m_startDelayMs)

public:
    Q_INVOKABLE explicit TriggerDelayFilter(Pipe* pipe);

protected:
    bool start() override;
    bool stop() override;

private:
    uint m_startDelayMs = 1000;
    QTimer* const m_timer;
};
