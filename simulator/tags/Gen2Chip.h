#pragma once

#include "TagChip.h"

#include <array>

namespace Sim {

/// An EPC Gen2 chip: four banks, two passwords, locks and kill. Its id is what PC word and EPC
/// bank say. The TID is locked for good.
class Gen2Chip : public TagChip
{
public:
    static constexpr int WordSize = 2;

    /// `model` is the first four bytes of the TID, which a serial number follows.
    Gen2Chip(quint32 model, int userBytes);
    std::unique_ptr<TagChip> clone() const override { return std::make_unique<Gen2Chip>(*this); }
    void configure(ScriptFields& fields) override;

    QByteArray id() const override;
    /// The EPC bank grows when it has to.
    void setId(const QByteArray& id) override;
    QByteArray pc() const;
    QByteArray accessPassword() const;
    void setAccessPassword(const QByteArray& password);
    QByteArray killPassword() const;
    void setKillPassword(const QByteArray& password);
    LockMode lockMode(LockSpace space) const { return m_locks.at(static_cast<int>(space)); }
    void setLockMode(LockSpace space, LockMode mode) { m_locks.at(static_cast<int>(space)) = mode; }
    bool isKilled() const override { return m_killed; }

    DeviceReply read(const MemoryAccess& access, quint8 count) override;
    DeviceReply write(const MemoryAccess& access, const QByteArray& data) override;
    DeviceReply lock(LockMode mode, LockSpace space, const QByteArray& password) override;
    DeviceReply kill(const QByteArray& password) override;

    /// The lock of a bank other than the reserved one, which has two.
    static LockSpace spaceOf(Bank bank);

protected:
    /// A password of zeros is always taken, but opens no lock of a tag that has another.
    bool accepts(const QByteArray& password) const;
    bool opens(LockSpace space, const QByteArray& password) const;

private:
    Status checkRange(const MemoryAccess& access, int size) const;
    bool opensRange(const MemoryAccess& access, int size) const;
    void overwrite(Bank bank, int offset, const QByteArray& data);
    void refreshCrc();

    std::array<LockMode, 5> m_locks{};
    bool m_killed = false;
};

} // namespace Sim
