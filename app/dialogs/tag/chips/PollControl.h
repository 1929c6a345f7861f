#pragma once

#include "RunControl.h"

#include <QTimer>

class QDialog;

/// The Start/Stop button of a poll. Each shot has to ask for the next, so shots never overlap or
/// pile up behind a slow reader. The poll ends at once with Stop, and when the dialog closes.
class PollControl : public RunControl
{
    Q_OBJECT

public:
    PollControl(QAbstractButton* button, QDialog* dialog);

    /// Replaces a shot that is pending. Does nothing unless the poll runs.
    void scheduleShot(int delayMs);

signals:
    void shot();

private:
    QTimer m_timer;
};
