#pragma once

#include "DeviceIdentity.h"
#include "DeviceSettings.h"
#include "SimulatedTag.h"

namespace Sim {

/// Makes the event for a tag read, with the fields that a reader's settings ask for.
class TagReporter
{
public:
    TagReporter(const DeviceIdentity& identity, const DeviceSettings& settings);

    QkivGlobal::TagEvent eventFor(SimulatedTag& tag, const RadioConditions& conditions, int margin) const;

private:
    QByteArray rssiFor(int margin) const;
    std::optional<QkivGlobal::TagEvent::Memory> readMemory(SimulatedTag& tag) const;

    bool m_active;
    bool m_antenna;
    bool m_rssi;
    bool m_frequency;
    bool m_handle;
    bool m_pc;
    bool m_rn16;
    bool m_brandId;
    std::optional<MemoryAccess> m_memory;
    quint8 m_memoryCount = 0;
};

} // namespace Sim
