/*
 * Writes a shell script into a temporary folder and puts that folder first in PATH, so a program
 * that looks the opener up by name runs the script instead. Runs append to files in the folder,
 * which the getters read afresh at each call.
 */
#include "FakeOpener.h"

#include "TestFiles.h"

namespace {

// Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
QString shellQuoted(const QString& text)
{
    return '\'' + QString(text).replace('\'', R"('\'')") + '\'';
}

QStringList linesIn(const QString& path)
{
    return QString::fromUtf8(readFile(path)).split('\n', Qt::SkipEmptyParts);
}

} // namespace

FakeOpener::FakeOpener(int exitCode, const QString& errorLine, const QString& commands)
    : m_path(qgetenv("PATH"))
{
    const QString script = m_folder.filePath("xdg-open");
    const QString opened = shellQuoted(m_folder.filePath("opened"));
    const QString ended = shellQuoted(m_folder.filePath("ended"));
    QString text = "#!/bin/sh\nfolder=" + shellQuoted(m_folder.path()) + "\nprintf '%s\\n' \"$1\" >>" + opened + '\n';
    if (!commands.isEmpty())
        text += commands + '\n';
    if (!errorLine.isEmpty())
        text += "printf '%s\\n' " + shellQuoted(errorLine) + " >&2\n";
    // Written after the commands, so that ended() counts a run only once they have finished.
    text += "echo done >>" + ended + "\nexit " + QString::number(exitCode) + '\n';
    writeFile(script, text.toUtf8());
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
    qputenv("PATH", m_folder.path().toUtf8() + ':' + m_path);
}

FakeOpener::~FakeOpener()
{
    qputenv("PATH", m_path);
}

QStringList FakeOpener::opened() const
{
    return linesIn(m_folder.filePath("opened"));
}

int FakeOpener::ended() const
{
    return linesIn(m_folder.filePath("ended")).size();
}

QStringList FakeOpener::written(const QString& name) const
{
    return linesIn(m_folder.filePath(name));
}
