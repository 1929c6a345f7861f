#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

/// The Start/Stop button of a long run, and the inputs that are locked while it lasts.
///
/// A click on the idle button emits startRequested(); the owner checks its inputs and calls
/// begin(). A click during the run calls requestStop(). The run is over at end():
///  - a run that loops is connected to startRequested() with Qt::QueuedConnection, tests
///    keepRunning() between its steps and calls end() last;
///  - a run driven by timers or signals calls end() from its slot for stopRequested().
class RunControl : public QObject
{
    Q_OBJECT

public:
    /// The control becomes a child of the button.
    explicit RunControl(QAbstractButton* button);

    /// In place of "Start" and "Stop". A click between a stop request and the end does nothing.
    void setCaptions(const QString& idle, const QString& running);
    /// Whether a stop request shows the idle caption at once, as it does unless told otherwise, or
    /// the running caption stays until end().
    void setIdleCaptionAtStop(bool atStop);
    /// The widgets that a run disables. Its end enables those that were enabled before.
    void setInputs(const QList<QWidget*>& inputs) { m_inputs = inputs; }
    /// Makes the window ignore Escape and its close button during a run.
    void guardWindow(QWidget* window);

    /// True from begin() to end().
    bool isRunning() const { return m_running; }
    /// True from begin() until a stop is requested.
    bool keepRunning() const { return m_keepRunning; }

public slots:
    /// False, and nothing happens, if a run has not ended yet.
    bool begin();
    /// Does nothing unless a run is to keep running.
    void requestStop();
    /// Does nothing unless there is a run.
    void end();

signals:
    void startRequested();
    void started();
    void stopRequested();
    void finished();

private:
    void toggle();
    void updateButton();

    QAbstractButton* m_button;
    QString m_idleCaption;
    QString m_runningCaption;
    QList<QWidget*> m_inputs;
    QList<QPointer<QWidget>> m_lockedInputs;
    bool m_idleCaptionAtStop = true;
    bool m_running = false;
    bool m_keepRunning = false;
};
