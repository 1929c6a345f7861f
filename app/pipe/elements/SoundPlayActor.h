/*
 * Declares a pipe element whose sound is read and written by name but stored as a playlist index.
 */
#pragma once

#include "PipeElement.h"

/// Asks for a sound for every passing tag.
class SoundPlayActor : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(QString sound READ sound WRITE setSound)

public:
    Q_INVOKABLE explicit SoundPlayActor(Pipe* pipe);

    QString sound() const;
    void setSound(const QString& name);

protected:
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    // The first entry until a sound is chosen, -1 after an unknown name.
    int m_soundIndex = 0;
};
