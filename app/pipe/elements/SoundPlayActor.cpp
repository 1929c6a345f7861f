/*
 * Keeps the chosen sound as its index in the playlist and queues a play request to the sound
 * manager for each tag event, which it then lets through.
 */
#include "SoundPlayActor.h"

#include "SoundManager.h"

SoundPlayActor::SoundPlayActor(Pipe* pipe)
    : PipeElement(pipe, "SoundPlayActor")
{
    registerPropertyEditInformation("sound", EditList, SoundManager::d->playlist());
}

QString SoundPlayActor::sound() const
{
    return SoundManager::d->playlist().value(m_soundIndex);
}

void SoundPlayActor::setSound(const QString& name)
{
    // A name that is not in the playlist gives -1, for which sound() returns an empty string.
    m_soundIndex = SoundManager::d->playlist().indexOf(name);
}

bool SoundPlayActor::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, " Playing sound");
    const auto play = [index = m_soundIndex] { SoundManager::d->playSound(index); };
    // Queued, so that the pipe does not wait for the sound to start.
    QMetaObject::invokeMethod(SoundManager::d, play, Qt::QueuedConnection);
    return true;
}
