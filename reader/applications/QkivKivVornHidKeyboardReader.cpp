/*
 * Moves the keyboard settings to and from the reader as a plain sequence of fields without names.
 * The order and width of the reads must therefore match the order and types of the arguments
 * written.
 */
#include "QkivKivVornHidKeyboardReader.h"

using namespace QkivGlobal;

Result QkivKivVornHidKeyboardReader::getSettings(SETTINGS& settings)
{
    return readApplicationSettings(settings, [](QkivByteReader& in, SETTINGS& answer) {
        answer.attenuation = in.u16();
        answer.powerSafeTime = in.u16();
        answer.prependEnter = in.flag();
        answer.appendEnter = in.flag();
        answer.deleteTime = in.u32();
    });
}

Result QkivKivVornHidKeyboardReader::setSettings(const SETTINGS& settings)
{
    return writeApplicationSettings(settings.attenuation, settings.powerSafeTime, settings.prependEnter,
                                    settings.appendEnter, settings.deleteTime);
}
