/*
 * Exchanges the detection settings, a count byte followed by a 16-bit timeout in both directions,
 * and starts a detection with a command that carries no data.
 */
#include "QkivKivVornPlovarReader.h"

using namespace QkivGlobal;

Result QkivKivVornPlovarReader::getSettings(SETTINGS& settings)
{
    return readApplicationSettings(settings, [](QkivByteReader& in, SETTINGS& answer) {
        answer.appMinimumDetectCount = in.u8();
        answer.appTimeout = in.u16();
    });
}

Result QkivKivVornPlovarReader::setSettings(const SETTINGS& settings)
{
    return writeApplicationSettings(settings.appMinimumDetectCount, settings.appTimeout);
}

Result QkivKivVornPlovarReader::startDetection()
{
    return sendApplicationCommand(StartDetectionCode);
}
