#pragma once

#include "Gen2Chip.h"

namespace Sim {

/// An NXP UCODE chip: a configuration word whose bits a write toggles, and ReadProtect.
class NxpChip : public Gen2Chip
{
public:
    static constexpr quint16 ConfigWordAddress = 0x20; ///< in the EPC bank

    using Gen2Chip::Gen2Chip;
    std::unique_ptr<TagChip> clone() const override { return std::make_unique<NxpChip>(*this); }
    void configure(ScriptFields& fields) override;

    bool isReadProtected() const override { return readProtected; }
    DeviceReply read(const MemoryAccess& access, quint8 count) override;
    DeviceReply write(const MemoryAccess& access, const QByteArray& data) override;
    DeviceReply customCommand(Kiv::CustomTagCommand kind, QkivByteReader& arguments) override;

    quint16 configWord = 0;
    quint16 fixedBits = 0; ///< of the configuration word: no write changes them
    bool readProtected = false;
};

} // namespace Sim
