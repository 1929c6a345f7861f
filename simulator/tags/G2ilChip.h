#pragma once

#include "NxpChip.h"

namespace Sim {

/// The UCODE G2iL+, with a character display behind it that works in transparent data mode.
class G2ilChip : public NxpChip
{
public:
    static constexpr int LineLength = 16;
    using Lines = std::array<QByteArray, 2>;

    G2ilChip();
    std::unique_ptr<TagChip> clone() const override { return std::make_unique<G2ilChip>(*this); }

    DeviceReply customCommand(Kiv::CustomTagCommand kind, QkivByteReader& arguments) override;

    static Lines blankLines() { return {QByteArray(LineLength, ' '), QByteArray(LineLength, ' ')}; }

    Lines display = blankLines();
    Lines storedDisplay = blankLines();

private:
    Status writeCharacter(QkivByteReader& arguments);
};

} // namespace Sim
