/*
 * Transfers a single 32-bit scan time-out through the inherited settings helpers, with the same
 * width both ways, and starts a detection with one application command.
 */
#include "QkivKivVornStennicReader.h"

using namespace QkivGlobal;

Result QkivKivVornStennicReader::getSettings(SETTINGS& settings)
{
    return readApplicationSettings(settings,
                                   [](QkivByteReader& in, SETTINGS& answer) { answer.appScanTimeout = in.u32(); });
}

Result QkivKivVornStennicReader::setSettings(const SETTINGS& settings)
{
    return writeApplicationSettings(settings.appScanTimeout);
}

Result QkivKivVornStennicReader::startDetection()
{
    return sendApplicationCommand(StartDetectionCode);
}
