#pragma once

#include <QProcess>

/// One of the built executables as a process that is talked to line by line. Vesmira gets the probe
/// plug-in, which describes its commands in ProbePlugin.cpp.
class BuiltProgram
{
public:
    /// The name is that of a file in the build's bin folder, or an absolute path.
    BuiltProgram(const QString& name, const QStringList& arguments);
    ~BuiltProgram();

    /// Empty when the process ends or stays silent.
    QString readLine();
    void writeLine(const QString& line);
    /// Waits for the end; -1 after a crash or when it does not come.
    int exitCode();

private:
    QProcess m_process;
};
