/*
 * Answers the Analyze command and the two test parameters with simulated readings of three bytes:
 * either the reflection at the working antenna's port or the signal level on a frequency. Both
 * ways end in measure, which refuses bad input, prefers a reading fixed by the script and
 * otherwise computes one. The formulas use no random numbers, so the same frequency, port and
 * configuration give the same reading each time.
 */
#include "RfDetectorFeature.h"

#include "ParameterFeature.h"
#include "QkivParameters.h"
#include "QkivUnits.h"
#include "RadioFeature.h"
#include "ScriptFields.h"

namespace Sim {
namespace {

using Complex = std::complex<double>;
using Kiv::AnalysisFunction;

// The first firmware that has the command, and the first that takes a time with it.
constexpr quint16 AnalyzeKernel = 0x0107;
constexpr quint16 AnalyzeTimeKernel = 0x0108;

constexpr int ReadingSize = 3;
constexpr double FullReflection = 100;
constexpr quint8 Gain = 200;

// An antenna is a series resonant circuit. Each one is tuned a little above the one before.
constexpr double LineOhms = 50;
constexpr double AntennaOhms = 42;
constexpr double AntennaQuality = 30;
constexpr double DetuningPerPortKhz = 6000;

// The reader's own path to the port.
constexpr Complex Directivity(12, -7);
constexpr Complex SourceMatch(0.1, 0.05);
constexpr double Tracking = 85;
constexpr double RadiansPerMhz = 0.03;

// What the receiver hears: noise, and another reader's carrier.
constexpr double NoiseDbm = -82;
constexpr double NeighbourDb = 40;
constexpr double NeighbourMhz = 866.9;
constexpr double NeighbourWidthMhz = 1.5;
constexpr double DbPerPort = 3;

// A missing key leaves the reading as it is, while the text "none" clears it, so that readings are
// computed again.
void readFixed(ScriptFields& fields, const QString& key, std::optional<QByteArray>& reading)
{
    if (const auto value = fields.take(key))
        reading = value->text() == "none" ? std::nullopt : std::optional(value->bytes(ReadingSize));
}

} // namespace

RfDetectorFeature::RfDetectorFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    serve(Command::Analyze, &RfDetectorFeature::analyze, AnalyzeKernel);

    auto& parameters = device.feature<ParameterFeature>();
    // Writing sets the frequency, but reading gives the reflection measured there, not the
    // frequency. TestRssi measures on the same frequency.
    parameters.define(Kiv::VornParameter::TestFrequency,
                      {0, [this] { return measure(AnalysisFunction::ReflectedPower, m_testFrequency); },
                       [this](const QByteArray& value) { return setTestFrequency(value); }});
    parameters.define(Kiv::VornParameter::TestRssi,
                      {0, [this] { return measure(AnalysisFunction::Rssi, m_testFrequency); }, nullptr});
}

void RfDetectorFeature::configure(ScriptFields& fields)
{
    if (const auto list = fields.take("portLoads")) {
        QList<PortLoad> loads;
        for (const ScriptValue& load : list->items()) {
            loads << load.oneOf<PortLoad>({{"antenna", PortLoad::Antenna},
                                           {"load", PortLoad::Load},
                                           {"short", PortLoad::Short},
                                           {"open", PortLoad::Open}});
        }
        if (loads.isEmpty())
            list->fail("expected at least one load");
        portLoads = loads;
    }
    // At least 1, because portReflection divides by it.
    if (const auto frequency = fields.take("resonance"))
        resonance = static_cast<quint32>(frequency->integer(1, std::numeric_limits<int>::max()));
    fields.read("errorNetwork", errorNetwork);
    fields.read("measureMs", measureMs);
    readFixed(fields, "reflection", fixedReflection);
    readFixed(fields, "rssiLevels", fixedRssi);
}

DeviceReply RfDetectorFeature::analyze(QkivByteReader& request)
{
    const auto function = static_cast<AnalysisFunction>(request.u8());
    const quint32 frequency = request.u24();
    // From this kernel on the request also carries a 16-bit time. It is read to get through the
    // request, but has no effect: the delay comes from measureMs.
    if (identity().kernel() >= AnalyzeTimeKernel)
        request.u16();
    return request.complete() ? measure(function, frequency) : Status::InvalidArgument;
}

Status RfDetectorFeature::setTestFrequency(const QByteArray& value)
{
    QkivByteReader in(value);
    const quint32 frequency = in.u24();
    if (!in.complete())
        return Status::InvalidArgument;
    m_testFrequency = frequency;
    return Status::Ok;
}

DeviceReply RfDetectorFeature::measure(AnalysisFunction function, quint32 frequency) const
{
    // The function comes from a raw byte of the request, so it may hold a value that the
    // enumeration does not name. A frequency of 0 would lead to a division by zero in
    // portReflection.
    if (frequency == 0 || (function != AnalysisFunction::ReflectedPower && function != AnalysisFunction::Rssi))
        return Status::InvalidArgument;
    DeviceReply reply(function == AnalysisFunction::Rssi ? fixedRssi.value_or(rssi(frequency))
                                                         : fixedReflection.value_or(reflection(frequency)));
    // The host waits only so long for an answer; pending replies tell it that one is coming.
    reply.delayMs = measureMs;
    reply.announcesDelay = true;
    return reply;
}

Complex RfDetectorFeature::portReflection(quint32 frequency) const
{
    // Ports beyond the end of the list take its last load, so a single entry serves them all.
    // configure refuses an empty list, which would have no last entry.
    switch (portLoads.value(portIndex(), portLoads.last())) {
    // The ideal cases: a matched load returns nothing, a short returns the whole wave inverted,
    // and an open port returns it as it came.
    case PortLoad::Load:
        return 0;
    case PortLoad::Short:
        return -1;
    case PortLoad::Open:
        return 1;
    case PortLoad::Antenna:
        break;
    }
    // At resonance the ratio is 1 and the reactance vanishes. That leaves 42 ohms on a line of 50,
    // a reflection of -8 / 92, or about -0.09. Off resonance the reactance grows and the
    // reflection nears full strength. The port with index 1 is tuned 6000 kHz higher than the
    // first.
    const double ratio = frequency / (resonance + portIndex() * DetuningPerPortKhz);
    const Complex impedance(AntennaOhms, AntennaOhms * AntennaQuality * (ratio - 1 / ratio));
    return (impedance - LineOhms) / (impedance + LineOhms);
}

QByteArray RfDetectorFeature::reflection(quint32 frequency) const
{
    const Complex actual = portReflection(frequency);
    // The phase turns with the frequency, as on a length of cable: 10 MHz more turn it by 0.3
    // radians.
    const Complex tracking = std::polar(Tracking, -RadiansPerMhz * QkivGlobal::khzToMhz(frequency));
    // The error network adds the reader's own leakage and mismatch to the port's reflection. With
    // a matched load only Directivity is left, which gives the bytes 12, -7 and 200. Without the
    // network a short gives -100, 0 and 200. For reflections of at most 1 the magnitude stays
    // below 110, so each part fits a signed byte.
    const Complex seen =
        errorNetwork ? Directivity + tracking * actual / (1.0 - SourceMatch * actual) : FullReflection * actual;
    return QkivByteWriter().u8(qRound(seen.real())).u8(qRound(seen.imag())).u8(Gain).bytes();
}

QByteArray RfDetectorFeature::rssi(quint32 frequency) const
{
    const double distance = (QkivGlobal::khzToMhz(frequency) - NeighbourMhz) / NeighbourWidthMhz;
    // A bell-shaped curve around the neighbour's carrier. On the first port at 866.9 MHz the level
    // is 40 dB above the noise, which gives 20, 40 and -42. At 868.4 MHz the distance is 1 and the
    // level halves to 20 dB, giving 10, 20 and -62. Each further port hears 3 dB less at the peak.
    const double aboveNoise = (NeighbourDb - portIndex() * DbPerPort) / (1 + distance * distance);
    return QkivByteWriter().u8(qRound(aboveNoise / 2)).u8(qRound(aboveNoise)).u8(qRound(NoiseDbm + aboveNoise)).bytes();
}

int RfDetectorFeature::portIndex() const
{
    // Antennas count from 1, but the list of loads and the detuning per port from 0.
    return device().feature<RadioFeature>().workingAntenna() - 1;
}

} // namespace Sim
