/*
 * Starts a program from the test's own folder with the probe plug-in requested through its
 * environment, then exchanges lines with it over standard input and output. Reads and waits block,
 * with QProcess's default time limit.
 */
#include "BuiltProgram.h"

#include <QCoreApplication>
#include <QDir>

BuiltProgram::BuiltProgram(const QString& name, const QStringList& arguments)
{
    const QString folder = QCoreApplication::applicationDirPath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_PLUGIN_PATH", folder + "/../plugins");
    environment.insert("QT_QPA_GENERIC_PLUGINS", "probe");
    m_process.setProcessEnvironment(environment);
    // Errors go straight to the test's own error output, so readLine() sees only standard output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QDir(folder).filePath(name), arguments);
}

BuiltProgram::~BuiltProgram()
{
    m_process.terminate();
    m_process.waitForFinished();
}

QString BuiltProgram::readLine()
{
    // Part of a line may arrive first, so it waits on until the line is complete.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead())
            return {};
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void BuiltProgram::writeLine(const QString& line)
{
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten();
}

int BuiltProgram::exitCode()
{
    m_process.waitForFinished();
    // The exit status reads as normal while the process still runs, so the state is checked too.
    const bool ended = m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit;
    return ended ? m_process.exitCode() : -1;
}
