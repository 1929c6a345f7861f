#pragma once

#include "BuiltProgram.h"

#include <QTemporaryFile>

/// Simulated readers in a process of their own, so that their time and memory are not measured.
class SimulatorProcess
{
public:
    explicit SimulatorProcess(const QString& scenario);

    QString address(const QString& label) const;
    /// Returns the answer's lines.
    QStringList command(const QString& label, const QString& line);
    qint64 readsSent(const QString& label);

private:
    QString writeScenario(const QString& scenario);
    QStringList answerUpTo(const QString& lastLine);

    QTemporaryFile m_scenario;
    BuiltProgram m_process;
    QStringList m_links;
};
