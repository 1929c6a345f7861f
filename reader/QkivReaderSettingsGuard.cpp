/*
 * Each save reads a setting and, only if that succeeds, queues a closure that writes the value
 * back. restore() runs the queue in the order of saving, and the destructor calls it if a save has
 * happened since the last restore.
 */
#include "QkivReaderSettingsGuard.h"

using namespace QkivGlobal;

QkivReaderSettingsGuard::QkivReaderSettingsGuard(QkivReaderInterface* reader)
    : m_reader(reader)
{
}

QkivReaderSettingsGuard::~QkivReaderSettingsGuard()
{
    if (!m_restored)
        restore();
}

std::optional<ushort> QkivReaderSettingsGuard::saveAttenuation()
{
    return save(&QkivReaderInterface::getCurrentAttenuation, &QkivReaderInterface::setAttenuation);
}

std::optional<QkivReaderSettingsGuard::FrequencyTable> QkivReaderSettingsGuard::saveFrequencies()
{
    FrequencyTable table;
    uchar maxCount = 0;
    if (!m_reader || m_reader->getFrequency(table.mode, maxCount, table.frequenciesKHz) != RES_OK)
        return std::nullopt;
    remember([this, table] { return m_reader->setFrequency(table.mode, table.frequenciesKHz); });
    return table;
}

std::optional<QkivReaderInterface::AntennaSequence> QkivReaderSettingsGuard::saveAntennaSequence()
{
    return save(&QkivReaderInterface::getAntennaSequence, &QkivReaderInterface::setAntennaSequence);
}

Result QkivReaderSettingsGuard::restore()
{
    m_restored = true;
    Result firstFailure = RES_OK;
    for (const Write& write : m_writes) {
        // The reader is tested before each write, because the queued closures use it without a
        // check of their own.
        const Result result = m_reader ? write() : RES_DEVICE_REMOVED;
        // Later results never replace the first failure: OK, RES_ERROR, RES_DEVICE_REMOVED returns
        // RES_ERROR.
        if (firstFailure == RES_OK)
            firstFailure = result;
    }
    return firstFailure;
}

void QkivReaderSettingsGuard::remember(Write write)
{
    m_writes.push_back(std::move(write));
    m_restored = false;
}
