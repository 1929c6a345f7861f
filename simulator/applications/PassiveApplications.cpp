#include "PassiveApplications.h"

#include "BridgeApplication.h"
#include "DiagnosticApplication.h"
#include "QkivReaderIdentity.h"
#include "ScannerApplication.h"

using namespace QkivGlobal;

void Sim::addPassiveApplication(SimulatedDevice& device)
{
    switch (applicationId(device.identity().typeWord)) {
    case APP_VORN_SCANNER:
        device.add<ScannerApplication>();
        break;
    case APP_VORN_I2C_BRIDGE:
        device.add<BridgeApplication>();
        break;
    case APP_VORN_QUARVEL_DIAG:
        device.add<DiagnosticApplication>();
        break;
    case APP_VORN_FEMTOR:
    case APP_VORN_HID_KEYBOARD:
    case APP_VORN_PLOVAR:
    case APP_VORN_STENNIC:
    case APP_VORN_ZORV_BUZZER:
    case APP_VORN_PRANDEL:
        device.add<SettingsApplication>();
        break;
    default:
        break;
    }
}
