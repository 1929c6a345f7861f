#include "SoundManager.h"

SoundManager* SoundManager::d = nullptr;

void SoundManager::initInstance(QObject* parent)
{
    d = new SoundManager(parent);
}

SoundManager::SoundManager(QObject* parent)
    : QObject(parent)
{
}

SoundManager::~SoundManager()
{
    if (d == this)
        d = nullptr;
}

void SoundManager::playSound(int) {}

void SoundManager::addFileRequest(const QFileInfo&, bool&, bool&, QString&) {}

void system_beep() {}
