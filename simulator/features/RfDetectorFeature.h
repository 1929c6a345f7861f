#pragma once

#include "DeviceFeature.h"

#include <complex>
#include <optional>

namespace Sim {

/// A passive reader's detectors for reflected power and RSSI, and what hangs on its antenna ports.
class RfDetectorFeature : public DeviceFeature
{
public:
    enum class PortLoad {
        Antenna,
        Load,
        Short,
        Open,
    };

    explicit RfDetectorFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;

    /// By port; the last one also holds for the ports behind it.
    QList<PortLoad> portLoads = {PortLoad::Antenna};
    quint32 resonance = 868000; ///< kHz, of the first antenna
    /// Without it, a full reflection reads as an I of 100.
    bool errorNetwork = true;
    std::optional<QByteArray> fixedReflection; ///< I, Q, G
    std::optional<QByteArray> fixedRssi;       ///< Q, I, dBm
    int measureMs = 0;                         ///< how long a reading takes, bridged by pending replies

private:
    DeviceReply analyze(QkivByteReader& request);
    Status setTestFrequency(const QByteArray& value);
    DeviceReply measure(Kiv::AnalysisFunction function, quint32 frequency) const;
    std::complex<double> portReflection(quint32 frequency) const;
    QByteArray reflection(quint32 frequency) const;
    QByteArray rssi(quint32 frequency) const;
    int portIndex() const;

    quint32 m_testFrequency = 866000;
};

} // namespace Sim
