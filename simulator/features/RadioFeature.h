/*
 * Declares the radio side of the reader, which answers the host's radio commands and lets other
 * features ask for the state of the field, the working antenna and the conditions of a read.
 * Values that can be saved lie in the device settings, so only the field and the working antenna
 * are kept as members.
 */
#pragma once

#include "DeviceFeature.h"
#include "TagReach.h"

namespace Sim {

/// Power, frequencies, sensitivity, listen-before-talk and antennas.
class RadioFeature : public DeviceFeature
{
public:
    // The better sensitivity is the lower number, so it is the lower bound when a wanted value is
    // clamped.
    static constexpr qint16 BestSensitivity = -90;
    static constexpr qint16 WorstSensitivity = -40;
    static constexpr quint8 MaxFrequencies = 50;

    explicit RadioFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void reset() override;
    void describe(QStringList& lines) const override;

    bool antennaPower() const { return m_antennaPower; }
    quint8 workingAntenna() const { return m_workingAntenna; }
    /// Also makes the antenna sequence visit each of them in turn.
    void useAntennas(quint8 count);
    RadioConditions conditions(quint8 antenna, quint32 frequency) const;

    // The highest attenuation step that is taken, itself included. A script may change it, and the
    // host is told it along with the current attenuation.
    quint16 maxAttenuation = 19;

private:
    void announceCarrier();
    void serveGetters(quint16 sensitivityKernel, quint16 listenBeforeTalkKernel);
    // Antennas count from 1, so 0 is refused: with two antennas, 1 and 2 pass.
    bool hasAntenna(quint8 antenna) const { return antenna >= 1 && antenna <= identity().antennas; }
    DeviceReply setAttenuation(QkivByteReader& request);
    DeviceReply setFrequencies(QkivByteReader& request);
    DeviceReply setSensitivity(QkivByteReader& request);
    DeviceReply setListenBeforeTalk(QkivByteReader& request);
    DeviceReply setAntennaPower(QkivByteReader& request);
    DeviceReply setAntennaSequence(QkivByteReader& request);
    DeviceReply setWorkingAntenna(QkivByteReader& request);

    bool m_antennaPower = false;
    quint8 m_workingAntenna = 1;
};

} // namespace Sim
