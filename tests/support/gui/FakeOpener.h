#pragma once

#include <QTemporaryDir>

/// Stands in for the desktop's handler of files (xdg-open) for as long as it lives: it notes each
/// file that it is asked to open, runs the shell commands that it was given (a viewer, say), and
/// answers with the exit code and error line that it was given. The commands find its folder in
/// "$folder".
class FakeOpener
{
public:
    explicit FakeOpener(int exitCode = 0, const QString& errorLine = {}, const QString& commands = {});
    ~FakeOpener();

    /// The files, in the order in which they were asked for.
    QStringList opened() const;
    /// How many runs have ended; for QTRY_COMPARE.
    int ended() const;
    /// The lines that the commands wrote to a file of that name in "$folder".
    QStringList written(const QString& name) const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};
