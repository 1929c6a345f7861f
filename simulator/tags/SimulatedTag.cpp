/*
 * Joins a chip with its radio reach and the values reported for it, and makes the whole copyable.
 * The tag owns its chip through a pointer to the base class, so copying goes through clone(). Id
 * and memory work with any chip, while the password and lock functions ask for a Gen2Chip and
 * throw a SimulatorError for other kinds.
 */
#include "SimulatedTag.h"

#include "QkivBytes.h"
#include "ScriptFields.h"

namespace Sim {

QByteArray hexBytes(const QByteArray& text)
{
    return ScriptValue(QString::fromLatin1(text), text).bytes();
}

SimulatedTag::SimulatedTag(const TagChip& chip)
    : m_chip(chip.clone())
{
}

// Written out because a unique_ptr cannot be copied. The virtual clone() keeps the chip's real
// type and state, and changes to one tag do not reach the other. A new member has to be added
// here, or copies will lose it.
SimulatedTag::SimulatedTag(const SimulatedTag& other)
    : reach(other.reach)
    , reported(other.reported)
    , handle(other.handle)
    , m_chip(other.m_chip->clone())
{
}

SimulatedTag& SimulatedTag::operator=(const SimulatedTag& other)
{
    // The temporary is an rvalue, so this calls the move assignment and not itself. The copy is
    // complete before anything is replaced, which also makes assigning a tag to itself harmless.
    return *this = SimulatedTag(other);
}

void SimulatedTag::configure(ScriptFields& fields)
{
    m_chip->configure(fields);
    reach.configure(fields);
    fields.read("rssi", reported.rssi);
    fields.read("trigger", reported.trigger);
    fields.read("state", reported.state);
    fields.read("battery", reported.battery);
    fields.read("messageId", reported.messageId);
    fields.read("applicationData", reported.applicationData);
    if (const auto brand = fields.take("brandId"))
        reported.nxpBrandId = brand->bytes(Gen2Chip::WordSize);
}

SimulatedTag& SimulatedTag::withId(const QByteArray& id)
{
    m_chip->setId(id);
    return *this;
}

SimulatedTag& SimulatedTag::withMemory(Bank bank, const QByteArray& content)
{
    m_chip->setMemory(bank, content);
    return *this;
}

SimulatedTag& SimulatedTag::withAccessPassword(const QByteArray& password)
{
    chip<Gen2Chip>().setAccessPassword(password);
    return *this;
}

SimulatedTag& SimulatedTag::withKillPassword(const QByteArray& password)
{
    chip<Gen2Chip>().setKillPassword(password);
    return *this;
}

SimulatedTag& SimulatedTag::withLock(LockSpace space, LockMode mode)
{
    chip<Gen2Chip>().setLockMode(space, mode);
    return *this;
}

SimulatedTag& SimulatedTag::onAntennas(const QList<quint8>& antennas)
{
    reach.antennas = antennas;
    return *this;
}

SimulatedTag& SimulatedTag::upToAttenuation(int steps)
{
    reach.maxAttenuation = steps;
    return *this;
}

SimulatedTag& SimulatedTag::tunedTo(quint32 frequencyKhz, double lossPerMhz)
{
    reach.bestFrequency = frequencyKhz;
    reach.lossPerMhz = lossPerMhz;
    return *this;
}

SimulatedTag& SimulatedTag::comingAndGoing(int presentMs, int absentMs)
{
    reach.presentMs = presentMs;
    reach.absentMs = absentMs;
    return *this;
}

QString SimulatedTag::idText() const
{
    return QkivGlobal::bytesToString(id());
}

bool SimulatedTag::isLocked(LockSpace space) const
{
    return lockMode(space) == LockMode::Locked || lockMode(space) == LockMode::PermanentlyLocked;
}

bool SimulatedTag::isLocked(Bank bank) const
{
    // This has to come before spaceOf, which knows no lock for the reserved bank.
    if (bank == Bank::Reserved)
        return isLocked(LockSpace::KillPassword) || isLocked(LockSpace::AccessPassword);
    return isLocked(Gen2Chip::spaceOf(bank));
}

std::optional<int> SimulatedTag::margin(const RadioConditions& conditions) const
{
    // An empty result means no answer, so a killed tag looks like one out of reach.
    return isKilled() ? std::nullopt : reach.margin(conditions);
}

} // namespace Sim
