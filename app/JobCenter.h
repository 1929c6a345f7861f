#pragma once

#include "Job.h"
#include "QkivDeviceType.h"

#include <QObject>
#include <QTimer>

class FirmwareUpdateManager;
class GuiController;
class QkivReaderManager;
class ReaderControll;
class ToolController;
class TraceWindowManager;

/// The queue of deferred actions. Jobs run one at a time in the order of asking, even though they
/// keep the event loop alive; one whose parameters do not fit its kind is dropped silently.
class JobCenter : public QObject
{
    Q_OBJECT

public:
    JobCenter(QkivReaderManager* readerManager, GuiController* guiController, ReaderControll* readerControll,
              FirmwareUpdateManager* updateManager, TraceWindowManager* traceWindowManager,
              ToolController* toolController, QWidget* dialogParent, QObject* parent = nullptr);

    void append(const Job& job) { m_jobs.append(job); }
    /// No job waits and none runs.
    bool isIdle() const { return m_jobs.isEmpty() && m_tick.isActive(); }

    /// Connects the component's appendGlobalJob signal.
    template <typename Component>
    void takeJobsOf(const Component* component)
    {
        connect(component, &Component::appendGlobalJob, this, &JobCenter::appendJop);
    }

public slots:
    void appendJop(JobType type, const QVariantList& parameters);

private:
    struct SystemSwitch;

    void processJobs();
    void run(const Job& job);
    void addReader(QkivGlobal::DeviceType type, const QString& deviceName, bool reportFailure);
    void showDialog(const Job& job);

    void showHideTraceWindow(bool show, int level);
    void waitWithDialog(const QString& text, uint ms, QWidget* dialogParent);
    void switchSystem(const QString& readerId, const SystemSwitch& kind);
    void reconnect(const QString& readerId, QkivGlobal::DeviceType deviceType, const QString& deviceName,
                   quint32 readerCaps, const SystemSwitch& kind);

    QList<Job> m_jobs;
    QTimer m_tick;
    QkivReaderManager* m_readerManager;
    GuiController* m_guiController;
    ReaderControll* m_readerControll;
    FirmwareUpdateManager* m_updateManager;
    TraceWindowManager* m_traceWindowManager;
    ToolController* m_toolController;
    QWidget* m_dialogParent;
    bool m_windowShown = false;
};
