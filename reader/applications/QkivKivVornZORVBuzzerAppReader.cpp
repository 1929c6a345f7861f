/*
 * Transfers one 16-bit buzzer frequency through the inherited settings helpers; getter and setter
 * must keep the same width.
 */
#include "QkivKivVornZORVBuzzerAppReader.h"

using namespace QkivGlobal;

Result QkivKivVornZORVBuzzerAppReader::getSettings(SETTINGS& settings)
{
    return readApplicationSettings(settings,
                                   [](QkivByteReader& in, SETTINGS& answer) { answer.appBuzzerFrequency = in.u16(); });
}

Result QkivKivVornZORVBuzzerAppReader::setSettings(const SETTINGS& settings)
{
    return writeApplicationSettings(settings.appBuzzerFrequency);
}
