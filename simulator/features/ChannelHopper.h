#pragma once

#include "SimulatedDevice.h"

#include <QRandomGenerator>

namespace Sim {

/// Chooses frequency and antenna for each inventory round, and notifies the host of changes.
class ChannelHopper
{
public:
    explicit ChannelHopper(SimulatedDevice& device);

    /// The next round is the first of an inventory.
    void rewind();
    /// Takes the next frequency, and the next antenna once this one has had its time.
    void beginRound();
    /// The host has taken this round's frequency or antenna out of the lists.
    bool isOutdated() const;

    quint8 antenna() const { return m_antenna; }
    quint32 frequency() const { return m_frequency; }

private:
    quint32 nextFrequency();
    quint8 nextAntenna();
    bool sequenceHasAntenna() const;
    bool isMeasurementDue();

    SimulatedDevice& m_device;
    const DeviceSettings& m_settings;
    QRandomGenerator m_random; // with its default seed, so that runs repeat
    int m_frequencyIndex = -1;
    int m_antennaIndex = -1;
    qint64 m_antennaSinceMs = 0;
    quint8 m_antenna = 0;
    quint32 m_frequency = 0;
    quint32 m_rounds = 0;
};

} // namespace Sim
