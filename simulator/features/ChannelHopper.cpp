/*
 * Steps an inventory through the antennas and frequencies in the device's current settings and
 * notifies the host when a choice changes. The caller rewinds before the first round, begins each
 * round here and asks isOutdated() whether to break one off. The settings are read through a
 * reference, so a change by the host counts from the next look.
 */
#include "ChannelHopper.h"

#include "NotificationFeature.h"
#include "QkivParameters.h"

namespace Sim {
namespace {

constexpr qint16 ReflectedCentiDbm = -1000;

} // namespace

ChannelHopper::ChannelHopper(SimulatedDevice& device)
    : m_device(device)
    , m_settings(device.memory().current)
{
}

void ChannelHopper::rewind()
{
    // From -1 the first step lands on index 0, and the zeros make the first round's choice count
    // as a change.
    m_frequencyIndex = m_antennaIndex = -1;
    m_antenna = 0;
    m_frequency = 0;
}

void ChannelHopper::beginRound()
{
    auto& notifications = m_device.feature<NotificationFeature>();
    if (const quint8 antenna = nextAntenna(); std::exchange(m_antenna, antenna) != antenna) {
        if (m_device.identity().antennas > 1)
            notifications.send(Kiv::Notification::AntennaChanged, QkivByteWriter().u8(antenna).bytes());
    }
    if (const quint32 frequency = nextFrequency(); std::exchange(m_frequency, frequency) != frequency)
        notifications.announceChannel(frequency);
    if (isMeasurementDue())
        notifications.send(Kiv::Notification::ReflectedPower,
                           QkivByteWriter().u8(m_antenna).u16(ReflectedCentiDbm).bytes());
}

bool ChannelHopper::isMeasurementDue()
{
    const QByteArray record = m_settings.parameters.value(Kiv::VornParameter::AutoReflectedPower);
    QkivByteReader fields(record);
    fields.u8(); // the measurement time
    const quint8 everyRounds = fields.u8();
    // With 3, every third round measures. rewind() keeps m_rounds, so the count runs on across
    // inventories.
    return everyRounds != 0 && ++m_rounds % everyRounds == 0;
}

bool ChannelHopper::isOutdated() const
{
    return !m_settings.frequencies.contains(m_frequency) ||
           (!m_settings.antennaSequence.isEmpty() && !sequenceHasAntenna());
}

quint32 ChannelHopper::nextFrequency()
{
    const int count = m_settings.frequencies.size();
    if (count == 0)
        return 0;
    m_frequencyIndex = m_settings.frequencyMode == 0 ? (m_frequencyIndex + 1) % count : m_random.bounded(count);
    return m_settings.frequencies[m_frequencyIndex];
}

quint8 ChannelHopper::nextAntenna()
{
    const auto& sequence = m_settings.antennaSequence;
    if (sequence.isEmpty())
        return 1;
    // An antenna is kept over several rounds until its time, the pair's second value, is over; one
    // that has left the sequence is replaced at once.
    if (!sequenceHasAntenna() || m_device.nowMs() - m_antennaSinceMs >= sequence[m_antennaIndex].second) {
        m_antennaIndex = (m_antennaIndex + 1) % sequence.size();
        m_antennaSinceMs = m_device.nowMs();
    }
    return sequence[m_antennaIndex].first;
}

bool ChannelHopper::sequenceHasAntenna() const
{
    // value() gives a default pair for an index outside the list, as after rewind() or when the
    // host shortens the sequence. Its antenna is 0, which the first test keeps from matching an
    // unset m_antenna.
    return m_antenna != 0 && m_settings.antennaSequence.value(m_antennaIndex).first == m_antenna;
}

} // namespace Sim
