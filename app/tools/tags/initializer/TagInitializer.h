#pragma once

#include "InitializerLog.h"
#include "PowerTool.h"

#include <QSet>
#include <QTimer>

class InitializerForm;

/// Commissions tag after tag: each cycle runs an InitializerChain, gives a verdict and logs a row.
class TagInitializer : public PowerTool
{
    Q_OBJECT

public:
    TagInitializer(ModelData* modelData, QWidget* parent);
    ~TagInitializer() override;

private:
    bool checkChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void prepareDialog() override;
    void startWork() override;
    void stopWork() override;
    void releaseReader(QkivReaderInterface& reader) override { reader.stopCyclicInventory(); }
    void finishDialog() override { enableLogging(false); }

    void work();
    /// True if no step failed.
    bool processTag();
    void showVerdict(bool succeeded);
    bool userProceeds();
    void endRun();
    void lockSettings(bool locked);

    void enableLogging(bool on);
    void reportUnwrittenLog();
    void increaseProgress();
    void resetProgress(int value);

    std::unique_ptr<InitializerForm> m_ui;
    InitializerLog m_log;
    QTimer m_cycleTimer;
    QTimer m_progressTimer;
    bool m_inCycle = false;         // Stop, Configure and Exit are handled inside a cycle's waits
    QSet<QByteArray> m_writtenEpcs; // by this run, so that no tag is taken twice
};
