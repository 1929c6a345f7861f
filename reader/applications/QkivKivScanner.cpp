/*
 * Sends display commands as a code followed by its data; text of any other length than
 * LcdTextLength is refused before sending.
 */
#include "QkivKivScanner.h"

using namespace QkivGlobal;

namespace {
constexpr uchar LcdModeCode = 0xB2;
constexpr uchar LcdTextCode = 0xB6;
} // namespace

Result QkivKivScanner::setLcdMode(uchar mode)
{
    return sendApplicationCommand(LcdModeCode, mode);
}

Result QkivKivScanner::setLcdText(const QString& text)
{
    return text.size() == LcdTextLength ? sendApplicationCommand(LcdTextCode, text.toLatin1()) : invalidArgument();
}
