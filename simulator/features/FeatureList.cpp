/*
 * Puts together a device's features in a fixed order, first the common ones and then those of its
 * passive or active family. Constructors look up features added earlier: InventoryFeature needs
 * TagPopulation and RadioFeature, and ActiveParameters needs ParameterFeature. Moving a feature
 * above one it uses makes that lookup throw SimulatorError.
 */
#include "FeatureList.h"

#include "ActiveParameters.h"
#include "BootloaderFeature.h"
#include "ControlFeature.h"
#include "DirectModeApplication.h"
#include "GpioFeature.h"
#include "IdentityFeature.h"
#include "InventoryFeature.h"
#include "NotificationFeature.h"
#include "ParameterFeature.h"
#include "PassiveApplications.h"
#include "PassiveParameters.h"
#include "RadioFeature.h"
#include "RfDetectorFeature.h"
#include "Rs485Station.h"
#include "SystemFeature.h"
#include "TagAccessFeature.h"
#include "TagPopulation.h"
#include "WlanModule.h"

namespace Sim {

// A feature may use those above it, and may replace their commands and parameters.
void addFeatures(SimulatedDevice& device)
{
    device.add<ControlFeature>();
    device.add<IdentityFeature>();
    device.add<SystemFeature>();
    device.add<BootloaderFeature>();
    device.add<ParameterFeature>();
    device.add<NotificationFeature>();
    device.add<GpioFeature>();
    device.add<RadioFeature>();
    device.add<TagPopulation>();
    device.add<InventoryFeature>();
    device.add<TagAccessFeature>();
    device.add<WlanModule>();
    device.add<Rs485Station>();

    // The identity is read as it stands during this call, so its type must be set before; changing
    // it later does not by itself add or remove features.
    if (device.identity().isPassive()) {
        device.add<PassiveParameters>();
        addPassiveApplication(device);
        device.add<RfDetectorFeature>();
    }

    if (device.identity().isActive()) {
        device.add<ActiveParameters>();
        if (device.identity().application() == QkivGlobal::APP_TESK_DIRECT_MODE)
            device.add<DirectModeApplication>();
    }
}

} // namespace Sim
