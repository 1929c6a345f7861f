/*
 * Turns a tag read into an event that carries the fields the settings ask for. The constructor
 * copies the switches and the post-detect read out of the settings, so a later change of settings
 * needs a new reporter. eventFor() starts from the tag's own preset event, then adds, overwrites
 * or clears fields, with rssiFor() and readMemory() filling in two of them.
 */
#include "TagReporter.h"

#include "QkivParameters.h"

#include <QRandomGenerator>

namespace Sim {
namespace {

namespace Parameter = Kiv::VornParameter;

// A tag with no power to spare is heard at the weakest level, and each spare step adds to it.
constexpr int WeakestLevel = 4;
constexpr int StrongestLevel = 32;
constexpr int WeakestDbm = -100;
constexpr int StrongestDbm = -30;
constexpr int DbmPerStep = 2;

constexpr int PcOffset = 2;
constexpr int MaxMemoryRecordData = QkivByteWriter::MaxBlobSize - 3; // behind bank and address

} // namespace

TagReporter::TagReporter(const DeviceIdentity& identity, const DeviceSettings& settings)
    : m_active(identity.isActive())
    , m_antenna(identity.antennas > 1)
    , m_rssi(settings.isOn(Parameter::SendRssi))
    , m_frequency(settings.isOn(Parameter::SendFrequency))
    , m_handle(settings.isOn(Parameter::SendHandle))
    , m_pc(settings.isOn(Parameter::SendPc))
    , m_rn16(settings.isOn(Parameter::SendRn16))
    , m_brandId(settings.isOn(Parameter::QueryNxpBrandId))
{
    QkivByteReader postDetect(settings.parameters.value(Parameter::PostDetectRead));
    if (postDetect.flag()) {
        // m_memory stays empty unless the flag is set, and that alone turns the memory read on.
        m_memory = MemoryAccess{Bank{postDetect.u8()}, postDetect.u16(), {}};
        m_memoryCount = postDetect.u8();
        m_memory->password = postDetect.rest();
    }
}

QkivGlobal::TagEvent TagReporter::eventFor(SimulatedTag& tag, const RadioConditions& conditions, int margin) const
{
    QkivGlobal::TagEvent event = tag.reported;
    event.tagId = tag.id();
    // A preset RSSI wins over the computed one, but is dropped when RSSI is switched off.
    if (!m_rssi)
        event.rssi.reset();
    else if (!event.rssi)
        event.rssi = rssiFor(margin);
    if (!m_brandId)
        event.nxpBrandId.reset();
    if (m_antenna)
        event.antenna = conditions.antenna;
    if (m_frequency)
        event.frequency = conditions.frequency;
    if (m_handle)
        event.handle = QkivByteWriter().u16(tag.handle).bytes();
    // A shorter EPC bank leaves the field as preset.
    if (const QByteArray epcBank = tag.memory(Bank::Epc); m_pc && epcBank.size() >= PcOffset + Gen2Chip::WordSize)
        event.pc = epcBank.mid(PcOffset, Gen2Chip::WordSize);
    if (m_rn16)
        event.rn16 = QkivByteWriter().u16(QRandomGenerator::global()->generate()).bytes();
    if (m_memory)
        event.memory = readMemory(tag);
    return event;
}

QByteArray TagReporter::rssiFor(int margin) const
{
    // Capped at 70, so the product below cannot overflow. A margin of 10 gives -80 dBm on an
    // active reader, and 14 and 10 on any other; the results level off at -30 dBm, and at 32 and
    // 24.
    margin = std::min(margin, StrongestDbm - WeakestDbm);
    if (m_active)
        return QkivByteWriter().u8(std::min(WeakestDbm + margin * DbmPerStep, StrongestDbm)).bytes();
    const int q = std::min(WeakestLevel + margin, StrongestLevel);
    return QkivByteWriter().u8(q).u8(q * 3 / 4).bytes();
}

std::optional<QkivGlobal::TagEvent::Memory> TagReporter::readMemory(SimulatedTag& tag) const
{
    const DeviceReply reply = tag.chip().read(*m_memory, m_memoryCount);
    // A failed read costs just this field; the tag is still reported.
    if (!reply.ok())
        return std::nullopt;
    return QkivGlobal::TagEvent::Memory{static_cast<quint8>(m_memory->bank), m_memory->address,
                                        reply.payload.left(MaxMemoryRecordData)};
}

} // namespace Sim
