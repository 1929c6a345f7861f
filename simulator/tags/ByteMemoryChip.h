#pragma once

#include "TagChip.h"

namespace Sim {

/// The chip of an active tag: banks of fixed sizes, addressed by the byte and without passwords.
/// It only keeps what is written to it.
class ByteMemoryChip : public TagChip
{
public:
    /// The family's own tag: 24 user banks, the button settings and the main settings.
    static ByteMemoryChip withUserBanks();
    /// The GSM/GPS tag, with a bank for each of its commands.
    static ByteMemoryChip withGsmAndGps();

    std::unique_ptr<TagChip> clone() const override { return std::make_unique<ByteMemoryChip>(*this); }

    /// A count of 0 reads to the end of the bank.
    DeviceReply read(const MemoryAccess& access, quint8 count) override;
    DeviceReply write(const MemoryAccess& access, const QByteArray& data) override;

private:
    void addBank(quint8 number, int size, const QByteArray& firstBytes = {});
};

} // namespace Sim
