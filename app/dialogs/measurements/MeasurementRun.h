#pragma once

#include "RunControl.h"

class QProgressBar;
class TabWidget;

/// A run that loops in one slot of a measurement page: it works the Start button and the progress
/// bar, and tells the page's dialog when the page is busy.
class MeasurementRun : public RunControl
{
    Q_OBJECT

public:
    static constexpr char StartingLine[] = "-- Starting measurement  --";
    static constexpr char EndedLine[] = "-- Measurement ended--";
    static QString failedReadingLine(quint32 frequencyKHz);

    MeasurementRun(TabWidget* page, QAbstractButton* button, QProgressBar* progressBar);

    /// Sets the bar to 0 of that many steps; with 0 steps it shows as busy.
    void expectSteps(int steps);
    /// Counts a step and processes events, after which the page may have lost its reader.
    void advance();

private:
    void resetProgress();

    QProgressBar* m_progressBar;
};
