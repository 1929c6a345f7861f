#pragma once

#include <QTemporaryDir>

/// Stands in for the desktop's handler of files (xdg-open) for as long as it lives: it notes each
/// file that it is asked to open, and answers with the exit code and error line that it was given.
class FakeOpener
{
public:
    explicit FakeOpener(int exitCode = 0, const QString& errorLine = {});
    ~FakeOpener();

    /// The files, in the order in which they were asked for.
    QStringList opened() const;
    /// How many runs have ended; for QTRY_COMPARE.
    int ended() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};
