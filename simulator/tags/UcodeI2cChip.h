#pragma once

#include "NxpChip.h"
#include "ValueSeries.h"

namespace Sim {

/// The UCODE I²C, whose I²C side refills the download register for every read. The Download
/// Indicator is a fixed bit of the configuration word.
class UcodeI2cChip : public NxpChip
{
public:
    UcodeI2cChip();
    std::unique_ptr<TagChip> clone() const override { return std::make_unique<UcodeI2cChip>(*this); }
    void configure(ScriptFields& fields) override;

    DeviceReply read(const MemoryAccess& access, quint8 count) override;

    ValueSeries<quint16> downloads;

private:
    quint16 m_downloadRegister = 0;
};

} // namespace Sim
