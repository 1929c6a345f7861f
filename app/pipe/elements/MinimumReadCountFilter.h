#pragma once

#include "PipeElement.h"

#include <QSet>

class QTimer;

/// Lets a tag through once it has been read often enough within the current period.
class MinimumReadCountFilter : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(uint timeout MEMBER m_periodMs)
    Q_PROPERTY(uint minimumReadCount MEMBER m_minimumReadCount)

public:
    Q_INVOKABLE explicit MinimumReadCountFilter(Pipe* pipe);

protected:
    bool start() override;
    bool stop() override;
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    void timerTimeout();

    uint m_periodMs = 500;
    uint m_minimumReadCount = 10;
    QTimer* const m_timer;
    QHash<QByteArray, quint64> m_counts;
    QSet<QByteArray> m_passed;
};
