#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// The scanner application with its display of two times eight characters.
class ScannerApplication : public DeviceFeature
{
public:
    explicit ScannerApplication(SimulatedDevice& device);

    void describe(QStringList& lines) const override;

    int displayMode = 0;
    QByteArray displayText;

private:
    DeviceReply serveApplication(QkivByteReader& request);
};

} // namespace Sim
