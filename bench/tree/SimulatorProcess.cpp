/*
 * Runs the simulator as a child process and talks to it in lines of text. The scenario goes to a
 * temporary file whose path is the program's argument; the lines up to "ready" are kept for
 * looking up addresses, and each command is then answered up to "ok".
 */
#include "SimulatorProcess.h"

namespace {

QString lastWordOfLine(const QStringList& lines, const QString& text)
{
    // Without a matching line the result is an empty string, which readsSent turns into 0.
    return lines.filter(text).value(0).section(' ', -1);
}

} // namespace

// Members are initialized in the order of their declaration: the file must exist before the
// process starts, and the process before its first answer is read.
SimulatorProcess::SimulatorProcess(const QString& scenario)
    : m_process("vesmira-sim", {writeScenario(scenario)})
    , m_links(answerUpTo("ready"))
{
}

QString SimulatorProcess::address(const QString& label) const
{
    // The space keeps "dock" from matching "dock2".
    return lastWordOfLine(m_links, label + ' ');
}

QStringList SimulatorProcess::command(const QString& label, const QString& line)
{
    m_process.writeLine(label + ' ' + line);
    return answerUpTo("ok");
}

qint64 SimulatorProcess::readsSent(const QString& label)
{
    return lastWordOfLine(command(label, "state"), "readsSent").toLongLong();
}

QString SimulatorProcess::writeScenario(const QString& scenario)
{
    // Flushed because another process reads the file while it is still open here.
    if (!m_scenario.open() || m_scenario.write(scenario.toUtf8()) < 0 || !m_scenario.flush())
        qFatal("Cannot write the scenario");
    return m_scenario.fileName();
}

QStringList SimulatorProcess::answerUpTo(const QString& lastLine)
{
    QStringList lines;
    while (!lines.endsWith(lastLine)) {
        lines << m_process.readLine();
        if (lines.last().isEmpty())
            qFatal("The simulator stopped after \"%s\"", qUtf8Printable(lines.join('\n')));
    }
    return lines;
}
