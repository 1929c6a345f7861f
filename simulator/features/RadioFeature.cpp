/*
 * Answers the commands for attenuation, frequencies, sensitivity, listen-before-talk and antennas.
 * Most values lie in the device settings; the switched-on field and the working antenna are
 * members that reset puts back. The setters read the request, check it and only then store, so a
 * refused request leaves the old values in place. A new frequency list or a change of the field
 * ends in announceCarrier, which tells the host the frequency through NotificationFeature.
 */
#include "RadioFeature.h"

#include "NotificationFeature.h"

namespace Sim {
namespace {

// The first passive firmware that has these commands.
constexpr quint16 SensitivityKernel = 0x0027;
constexpr quint16 ListenBeforeTalkKernel = 0x0107;

constexpr quint32 DefaultAntennaTimeMs = 50;
// Frequencies travel as 24 bits, in kHz, so a script may not name a higher one.
constexpr quint32 MaxFrequency = 0xFFFFFF;

QList<quint32> factoryFrequencies(const DeviceIdentity& identity)
{
    return identity.isActive() ? QList<quint32>{868300} : QList<quint32>{865700, 866300, 866900, 867500};
}

} // namespace

RadioFeature::RadioFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    // Changes all copies of the settings, not just the current one, so the family's list also
    // serves as the factory value.
    device.memory().changeAll([this](DeviceSettings& set) { set.frequencies = factoryFrequencies(identity()); });
    useAntennas(identity().antennas);

    // The kernel limits belong to the passive family. For the others 0 lets every kernel have
    // these commands.
    const quint16 sensitivityKernel = identity().isPassive() ? SensitivityKernel : 0;
    const quint16 listenBeforeTalkKernel = identity().isPassive() ? ListenBeforeTalkKernel : 0;
    serveGetters(sensitivityKernel, listenBeforeTalkKernel);
    serve(Command::SetAttenuation, &RadioFeature::setAttenuation);
    serve(Command::SetFrequencies, &RadioFeature::setFrequencies);
    serve(Command::SetSensitivity, &RadioFeature::setSensitivity, sensitivityKernel);
    serve(Command::SetListenBeforeTalk, &RadioFeature::setListenBeforeTalk, listenBeforeTalkKernel);
    serve(Command::SetAntennaPower, &RadioFeature::setAntennaPower);
    serve(Command::SetAntennaSequence, &RadioFeature::setAntennaSequence);
    serve(Command::SetWorkingAntenna, &RadioFeature::setWorkingAntenna);
}

void RadioFeature::serveGetters(quint16 sensitivityKernel, quint16 listenBeforeTalkKernel)
{
    // The handlers below outlive this method. Capturing the reference binds them to the settings
    // object itself, so they see later changes, as long as settings() keeps returning the same
    // object.
    const DeviceSettings& set = settings();
    device().onPlainCommand(Command::GetAntennaCount, [this] { return QkivByteWriter().u8(identity().antennas); });
    device().onPlainCommand(Command::GetAttenuation,
                            [this, &set] { return QkivByteWriter().u16(maxAttenuation).u16(set.attenuation); });
    device().onPlainCommand(Command::GetFrequencies, [&set] {
        QkivByteWriter reply;
        // Mode, highest count and count take one byte each, then three bytes per frequency: the
        // four factory frequencies of a passive reader make a reply of 3 + 4 * 3 = 15 bytes.
        reply.u8(set.frequencyMode).u8(MaxFrequencies).u8(set.frequencies.size());
        for (const quint32 frequency : set.frequencies)
            reply.u24(frequency);
        return reply;
    });
    device().onPlainCommand(Command::GetAntennaSequence, [&set] {
        QkivByteWriter reply;
        reply.u8(set.antennaSequence.size());
        // Five bytes per entry: the antenna and its time in milliseconds.
        for (const auto& [antenna, timeMs] : set.antennaSequence)
            reply.u8(antenna).u32(timeMs);
        return reply;
    });

    const auto sensitivity = [&set] {
        return QkivByteWriter().u16(BestSensitivity).u16(WorstSensitivity).u16(set.sensitivity);
    };
    const auto listenBeforeTalk = [&lbt = set.listenBeforeTalk] {
        return QkivByteWriter().u16(lbt.listenTime).u16(lbt.idleTime).u16(lbt.maxAllocationTime).u16(lbt.threshold);
    };
    device().onPlainCommand(Command::GetSensitivity, sensitivity, sensitivityKernel);
    device().onPlainCommand(Command::GetListenBeforeTalk, listenBeforeTalk, listenBeforeTalkKernel);
}

void RadioFeature::configure(ScriptFields& fields)
{
    SettingsMemory& memory = device().memory();
    // Has to come first, since the range of the attenuation below depends on it.
    fields.read("maxAttenuation", maxAttenuation);
    if (const auto steps = fields.take("attenuation"))
        memory.changeStored([&](DeviceSettings& set) { set.attenuation = steps->integer(0, maxAttenuation); });
    if (const auto random = fields.take("randomHopping"))
        memory.changeStored([&](DeviceSettings& set) { set.frequencyMode = random->flag() ? 1 : 0; });
    if (const auto list = fields.take("frequencies")) {
        QList<quint32> frequencies;
        for (const ScriptValue& frequency : list->items())
            frequencies.append(static_cast<quint32>(frequency.integer(1, MaxFrequency)));
        // The same limits as for a list from the host. An empty list would leave announceCarrier
        // without a frequency.
        if (frequencies.isEmpty() || frequencies.size() > MaxFrequencies)
            list->fail(QString("expected 1 to %1 frequencies").arg(MaxFrequencies));
        memory.changeStored([&](DeviceSettings& set) { set.frequencies = frequencies; });
    }
}

void RadioFeature::reset()
{
    // Only what lies outside the settings is put back here. maxAttenuation belongs to the
    // configured reader and stays.
    m_antennaPower = false;
    m_workingAntenna = 1;
}

void RadioFeature::describe(QStringList& lines) const
{
    QStringList frequencies;
    for (const quint32 frequency : qAsConst(settings().frequencies))
        frequencies << QString::number(frequency);
    lines << QString("attenuation %1").arg(settings().attenuation) << "frequencies " + frequencies.join(',')
          << QString("antennaPower %1").arg(m_antennaPower ? "on" : "off")
          << QString("workingAntenna %1").arg(m_workingAntenna);
}

// Sets the antenna count and replaces the sequence in all copies of the settings, a sequence set
// by the host included. A count of 2 gives antenna 1 and then antenna 2, for 50 ms each. The
// working antenna goes back to 1, because the old one may be above the new count.
void RadioFeature::useAntennas(quint8 count)
{
    identity().antennas = count;
    m_workingAntenna = 1;
    device().memory().changeAll([count](DeviceSettings& set) {
        set.antennaSequence.clear();
        // The counter is an int because a quint8 would wrap from 255 to 0 and never pass a count
        // of 255.
        for (int antenna = 1; antenna <= count; ++antenna)
            set.antennaSequence.append({static_cast<quint8>(antenna), DefaultAntennaTimeMs});
    });
}

// Attenuation and time are those of the moment of the call, so a kept result does not follow later
// changes.
RadioConditions RadioFeature::conditions(quint8 antenna, quint32 frequency) const
{
    return {antenna, frequency, settings().attenuation, device().nowMs()};
}

DeviceReply RadioFeature::setAttenuation(QkivByteReader& request)
{
    const quint16 steps = request.u16();
    if (!request.complete() || steps > maxAttenuation)
        return Status::InvalidArgument;
    settings().attenuation = steps;
    return Status::Ok;
}

DeviceReply RadioFeature::setFrequencies(QkivByteReader& request)
{
    const quint8 mode = request.u8();
    QList<quint32> frequencies;
    // The count byte allows up to 255 entries. They are read first and checked against the limit
    // afterwards, while nothing has been stored yet.
    for (int count = request.u8(); count > 0; --count)
        frequencies.append(request.u24());
    if (!request.complete() || frequencies.isEmpty() || frequencies.size() > MaxFrequencies)
        return Status::InvalidArgument;
    settings().frequencyMode = mode;
    settings().frequencies = frequencies;
    // Comes after the new list is stored, because it announces the first frequency of the current
    // list.
    announceCarrier();
    return Status::Ok;
}

DeviceReply RadioFeature::setSensitivity(QkivByteReader& request)
{
    const qint16 wanted = request.s16();
    if (!request.complete())
        return Status::InvalidArgument;
    // A value out of range is moved to the nearest limit, not refused: -100 becomes -90 and -30
    // becomes -40. The reply tells the host which value was taken.
    settings().sensitivity = std::clamp(wanted, BestSensitivity, WorstSensitivity);
    return QkivByteWriter().u16(settings().sensitivity);
}

DeviceReply RadioFeature::setListenBeforeTalk(QkivByteReader& request)
{
    // The braces matter: they guarantee that the reads run from left to right, in the order of the
    // request. As arguments in parentheses they could run in any order.
    const DeviceSettings::ListenBeforeTalk wanted{request.u16(), request.u16(), request.u16(), request.s16()};
    if (!request.complete())
        return Status::InvalidArgument;
    settings().listenBeforeTalk = wanted;
    return Status::Ok;
}

DeviceReply RadioFeature::setAntennaPower(QkivByteReader& request)
{
    const bool on = request.flag();
    if (!request.complete())
        return Status::InvalidArgument;
    // Has to be set before announceCarrier, which looks at it. Switching on thus sends the power
    // notification and then the channel; switching off sends only the first.
    m_antennaPower = on;
    device().feature<NotificationFeature>().send(Kiv::Notification::AntennaPower, QkivByteWriter().flag(on).bytes());
    announceCarrier();
    return Status::Ok;
}

/// A field that the host has switched on stands on the first frequency of the list.
void RadioFeature::announceCarrier()
{
    // value(0) yields 0 for an empty list, where indexing would be undefined.
    if (m_antennaPower)
        device().feature<NotificationFeature>().announceChannel(settings().frequencies.value(0));
}

DeviceReply RadioFeature::setAntennaSequence(QkivByteReader& request)
{
    QList<QPair<quint8, quint32>> sequence;
    for (int count = request.u8(); count > 0; --count) {
        const quint8 antenna = request.u8();
        // Returning in the middle of the request is fine, as the entries so far are only in the
        // local list. An antenna may occur more than once.
        if (!hasAntenna(antenna))
            return Status::InvalidArgument;
        sequence.append({antenna, request.u32()});
    }
    if (!request.complete())
        return Status::InvalidArgument;
    settings().antennaSequence = sequence;
    return Status::Ok;
}

DeviceReply RadioFeature::setWorkingAntenna(QkivByteReader& request)
{
    const quint8 antenna = request.u8();
    if (!request.complete() || !hasAntenna(antenna))
        return Status::InvalidArgument;
    // Not part of the settings: a reset brings back antenna 1, and so does useAntennas.
    m_workingAntenna = antenna;
    return Status::Ok;
}

} // namespace Sim
