#pragma once

#include "QkivReaderIdentity.h"

namespace Sim {

class ScriptFields;

/// What a simulated reader is and what it says about itself. A restart keeps all of it.
struct DeviceIdentity
{
    static constexpr int MaxAntennas = 4;
    static constexpr int MaxTextSize = 254;

    quint32 typeWord = 0x81000001;
    quint32 serialNumber = 0x00001001;
    quint32 hardwareRevision = 0x00000001;
    quint32 softwareRevision = 0x00010230;
    quint32 bootloaderRevision = 0x00000102;
    QkivGlobal::ReaderSystem system = QkivGlobal::SYSTEM_FIRMWARE;
    QString name;
    QString location;
    QString buildDate = "Jan 15 2024";
    QString buildTime = "12:00:00";
    QString buildRevision = "1000";
    quint8 antennas = 1; ///< in use
    quint32 gpioPins = 0x0F;
    quint32 gpioOutputs = 0x0F; ///< the pins that can be outputs
    quint32 gpioInputs = 0x0F;

    bool isPassive() const { return QkivGlobal::isVORN(typeWord); }
    bool isActive() const { return QkivGlobal::isTESK(typeWord); }
    quint16 kernel() const { return QkivGlobal::kernelRevision(softwareRevision); }
    quint8 application() const { return QkivGlobal::applicationId(typeWord); }

    void configure(ScriptFields& fields);
};

} // namespace Sim
