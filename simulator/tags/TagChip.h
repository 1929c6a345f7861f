#pragma once

#include "DeviceReply.h"
#include "QkivByteReader.h"

#include <QMap>

#include <memory>

namespace Sim {

class ScriptFields;

/// The banks of a Gen2 tag. Other tags number theirs as they like.
enum class Bank : quint8 {
    Reserved = 0,
    Epc = 1,
    Tid = 2,
    User = 3,
};

enum class LockSpace : quint8 {
    KillPassword = 0,
    AccessPassword = 1,
    Epc = 2,
    Tid = 3,
    User = 4,
};

enum class LockMode : quint8 {
    Unlocked = 0,
    Locked = 1,
    PermanentlyUnlocked = 2,
    PermanentlyLocked = 3,
};

/// Where a read or a write goes, and the password that came with it.
struct MemoryAccess
{
    Bank bank{};
    quint16 address = 0;
    QByteArray password;
};

/// The memory of a tag and what the tag does with commands. This base is a tag that only tells
/// its id and refuses everything else; ChipCatalogue.cpp names the models.
class TagChip
{
public:
    virtual ~TagChip() = default;
    /// Every subclass overrides this, since tags are copied.
    virtual std::unique_ptr<TagChip> clone() const { return std::make_unique<TagChip>(*this); }
    /// Takes its own keys from a tag in the scenario or on the console.
    virtual void configure(ScriptFields& fields);

    virtual QByteArray id() const { return m_id; }
    virtual void setId(const QByteArray& id) { m_id = id; }
    QByteArray memory(Bank bank) const { return m_banks.value(bank); }
    void setMemory(Bank bank, const QByteArray& content) { m_banks.insert(bank, content); }
    virtual bool isKilled() const { return false; }
    virtual bool isReadProtected() const { return false; }

    virtual DeviceReply read(const MemoryAccess&, quint8 /*count*/) { return Status::Refused; }
    virtual DeviceReply write(const MemoryAccess&, const QByteArray& /*data*/) { return Status::Refused; }
    virtual DeviceReply lock(LockMode, LockSpace, const QByteArray& /*password*/) { return Status::Refused; }
    virtual DeviceReply kill(const QByteArray& /*password*/) { return Status::Refused; }
    /// `arguments` stands behind the tag id.
    virtual DeviceReply customCommand(Kiv::CustomTagCommand, QkivByteReader& /*arguments*/) { return Status::Refused; }
    /// The reply's payload is the tag's answer alone.
    virtual DeviceReply airCommand(Kiv::AirCommand, const QByteArray& /*bits*/, const QByteArray& /*password*/)
    {
        return Status::Refused;
    }

private:
    QByteArray m_id;
    QMap<Bank, QByteArray> m_banks;
};

} // namespace Sim
