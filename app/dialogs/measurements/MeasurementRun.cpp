/*
 * Ties the progress bar and the page's busy state to the start and finish of a run. The measuring
 * loop calls expectSteps() first and then advance() for each step.
 */
#include "MeasurementRun.h"

#include "TabWidget.h"

#include <QProgressBar>

MeasurementRun::MeasurementRun(TabWidget* page, QAbstractButton* button, QProgressBar* progressBar)
    : RunControl(button)
    , m_progressBar(progressBar)
{
    // A stop takes effect between two steps; until then the run goes on and the button says so.
    setIdleCaptionAtStop(false);
    resetProgress();
    connect(this, &RunControl::started, page, &TabWidget::setWorking);
    connect(this, &RunControl::finished, this, &MeasurementRun::resetProgress);
    connect(this, &RunControl::finished, page, &TabWidget::setIdle);
}

QString MeasurementRun::failedReadingLine(quint32 frequencyKHz)
{
    return QString("-- Could not measure at %1kHz --").arg(frequencyKHz);
}

void MeasurementRun::expectSteps(int steps)
{
    m_progressBar->setEnabled(true);
    m_progressBar->setMaximum(steps);
    m_progressBar->setValue(0);
}

void MeasurementRun::advance()
{
    // Extra steps leave a full bar alone. With a maximum of 0, the busy display, the test fails
    // too.
    if (m_progressBar->value() < m_progressBar->maximum())
        m_progressBar->setValue(m_progressBar->value() + 1);
    // The loop holds the GUI thread, so without this a click on the button would wait until the
    // end.
    QCoreApplication::processEvents();
}

void MeasurementRun::resetProgress()
{
    // A maximum of 1 gives an empty bar, where 0 would show it as busy.
    expectSteps(1);
    m_progressBar->setEnabled(false);
}
