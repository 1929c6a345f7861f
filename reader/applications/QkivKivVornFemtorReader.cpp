/*
 * Reads and writes the application settings as a flag and then a 16-bit time; both methods must
 * keep the same field order.
 */
#include "QkivKivVornFemtorReader.h"

using namespace QkivGlobal;

Result QkivKivVornFemtorReader::getSettings(SETTINGS& settings)
{
    return readApplicationSettings(settings, [](QkivByteReader& in, SETTINGS& answer) {
        answer.autoTempRead = in.flag();
        answer.estimatedTagProcessTime = in.u16();
    });
}

Result QkivKivVornFemtorReader::setSettings(const SETTINGS& settings)
{
    return writeApplicationSettings(settings.autoTempRead, settings.estimatedTagProcessTime);
}
