#pragma once

#include "PipeElement.h"

#include <QFile>

/// Writes a line for every passing tag to a file, which each start empties.
class TagFileWriteActor : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(QString filePath MEMBER m_filePath)
    Q_PROPERTY(QString dataPattern MEMBER m_dataPattern)

public:
    Q_INVOKABLE explicit TagFileWriteActor(Pipe* pipe);

    /// Whether the file can be written. Finding out empties it.
    static bool validateFilePath(const QVariant& value);

protected:
    bool start() override;
    bool stop() override;
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    QString m_filePath;
    QString m_dataPattern = "%1;%2;%3;%4;%5;%6;%7";
    QFile m_file{this};
    bool m_writeFailed = false; // told once a run, not once a line
};
