/*
 * Runs the display commands of a G2iL+ on two arrays of text lines, one shown and one stored.
 * Other custom commands go on to NxpChip, whose configuration word decides whether the display can
 * be reached.
 */
#include "G2ilChip.h"

namespace Sim {
namespace {

constexpr quint32 Model = 0xE2006807;
constexpr quint16 IndicatorAndReservedBits = 0xF188;
constexpr quint16 TransparentDataMode = 0x0600;

enum DisplayCommand : quint8 {
    WriteCharacter = 0xA1,
    ClearDisplay = 0xA2,
    Store = 0xA3,
    Load = 0xA4,
    ClearStored = 0xA5,
};

} // namespace

G2ilChip::G2ilChip()
    : NxpChip(Model, 0)
{
    fixedBits = IndicatorAndReservedBits;
}

DeviceReply G2ilChip::customCommand(Kiv::CustomTagCommand kind, QkivByteReader& arguments)
{
    if (kind != Kiv::CustomTagCommand::NxpControllerCommand)
        return NxpChip::customCommand(kind, arguments);
    // Both mode bits have to be set; 0x0200 alone is refused.
    if ((configWord & TransparentDataMode) != TransparentDataMode)
        return Status::Refused;

    switch (arguments.u8()) {
    case WriteCharacter:
        return writeCharacter(arguments);
    case ClearDisplay:
        display = blankLines();
        break;
    case Store:
        storedDisplay = display;
        break;
    case Load:
        display = storedDisplay;
        break;
    case ClearStored:
        storedDisplay = blankLines();
        break;
    default:
        return Status::InvalidArgument;
    }
    return Status::Ok;
}

Status G2ilChip::writeCharacter(QkivByteReader& arguments)
{
    const std::size_t line = arguments.u8();
    const int position = arguments.u8();
    const auto character = static_cast<char>(arguments.u8());
    if (!arguments.complete() || line < 1 || line > display.size() || position >= LineLength)
        return Status::InvalidArgument;
    display[line - 1][position] = character;
    return Status::Ok;
}

} // namespace Sim
