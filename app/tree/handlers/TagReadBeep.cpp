/*
 * Plays the configured sound for tag reads, taking its settings again at each change signal and
 * leaving the reader connections to the base class.
 */
#include "TagReadBeep.h"

#include "Settings.h"
#include "SoundManager.h"

TagReadBeep::TagReadBeep(QWidget* dialogParent, Application* application, QObject* parent)
    : TagReadHandlerBase(dialogParent, application, parent)
{
    connect(Settings::d, &Settings::readBeepChanged, this, &TagReadBeep::handlingActivated);
    TagReadBeep::handlingActivated(Settings::d->readBeepOn());
}

void TagReadBeep::handlingActivated(bool on)
{
    // Stored before the base call, which returns early when the on state is unchanged.
    m_soundIndex = Settings::d->readBeepType();
    m_parallelCount = Settings::d->readBeepParallel();
    TagReadHandlerBase::handlingActivated(on);
}

void TagReadBeep::tagEvent(const TagEvent&)
{
    if (!isActive())
        return;
    SoundManager::d->setParallelCount(m_parallelCount);
    SoundManager::d->playSound(int(m_soundIndex));
}
