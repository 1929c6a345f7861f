#pragma once

#include "Gen2Chip.h"
#include "QkivTagEventRecords.h"
#include "SimulatorError.h"
#include "TagReach.h"

namespace Sim {

/// Bytes from hexadecimal text, such as "E2-00-68-06".
QByteArray hexBytes(const QByteArray& text);

/// A chip somewhere near a reader. It is a value: a copy is a snapshot, and the `with` functions
/// change it and return it for chaining.
class SimulatedTag
{
public:
    explicit SimulatedTag(const TagChip& chip);
    SimulatedTag(const SimulatedTag& other);
    SimulatedTag(SimulatedTag&&) = default;
    SimulatedTag& operator=(const SimulatedTag& other);
    SimulatedTag& operator=(SimulatedTag&&) = default;

    void configure(ScriptFields& fields);

    SimulatedTag& withId(const QByteArray& id);
    /// Replaces the bank, and so sets its size as well.
    SimulatedTag& withMemory(Bank bank, const QByteArray& content);
    SimulatedTag& withAccessPassword(const QByteArray& password);
    SimulatedTag& withKillPassword(const QByteArray& password);
    SimulatedTag& withLock(LockSpace space, LockMode mode = LockMode::Locked);
    SimulatedTag& onAntennas(const QList<quint8>& antennas);
    SimulatedTag& upToAttenuation(int steps);
    SimulatedTag& tunedTo(quint32 frequencyKhz, double lossPerMhz);
    SimulatedTag& comingAndGoing(int presentMs, int absentMs);
    /// For what only one model has: `withChip<NxpChip>([](NxpChip& chip) { chip.configWord = 0x8040; })`.
    template <typename Chip, typename Change>
    SimulatedTag& withChip(const Change& change)
    {
        change(chip<Chip>());
        return *this;
    }

    QByteArray id() const { return m_chip->id(); }
    /// As the program shows it.
    QString idText() const;
    QByteArray memory(Bank bank) const { return m_chip->memory(bank); }
    QByteArray accessPassword() const { return chip<Gen2Chip>().accessPassword(); }
    QByteArray killPassword() const { return chip<Gen2Chip>().killPassword(); }
    LockMode lockMode(LockSpace space) const { return chip<Gen2Chip>().lockMode(space); }
    bool isLocked(LockSpace space) const;
    /// The reserved bank counts as locked when one of its passwords is.
    bool isLocked(Bank bank) const;
    bool isKilled() const { return m_chip->isKilled(); }
    bool isReadProtected() const { return m_chip->isReadProtected(); }

    /// Throws when the chip is of another kind.
    template <typename Chip = TagChip>
    const Chip& chip() const
    {
        if (const auto* found = dynamic_cast<const Chip*>(m_chip.get()))
            return *found;
        throw SimulatorError(QString("tag %1 has another kind of chip").arg(idText()));
    }

    template <typename Chip = TagChip>
    Chip& chip()
    {
        return const_cast<Chip&>(std::as_const(*this).chip<Chip>());
    }

    /// As TagReach::margin; a killed tag never answers.
    std::optional<int> margin(const RadioConditions& conditions) const;

    TagReach reach;
    /// Fields that go into each of its reads: trigger, state, battery, message id and application
    /// data always; a fixed RSSI and the NXP brand id when the reader is set to report them.
    QkivGlobal::TagEvent reported;
    quint16 handle = 0; ///< given by the reader

private:
    std::unique_ptr<TagChip> m_chip;
};

} // namespace Sim
