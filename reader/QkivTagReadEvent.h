#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace QkivGlobal {

/// One tag read as a reader object delivers it. A field counts only while its flag is set.
struct TagReadEvent
{
    QString tagId; ///< upper-case hexadecimal bytes joined by "-"
    QByteArray tagIdBytes;

    bool hasAntenna = false;
    uchar antennaId = 0;

    bool hasRSSI = false;
    QByteArray rssi; ///< the strength in percent, then one raw byte per RSSI channel

    bool hasFrequency = false;
    quint32 frequency = 0; ///< kHz

    bool hasMemory = false;
    uchar memBank = 0;
    ushort memAddr = 0;
    QByteArray memData;

    bool hasTrigger = false;
    quint32 triggerId = 0;
    QString triggerName;

    bool hasHandle = false;
    QByteArray handle;

    bool hasState = false;
    ushort state = 0;
    QString stateName;

    bool hasBattery = false;
    uchar battery = 0;

    bool hasPC = false;
    QByteArray pc;

    bool hasRN16 = false;
    QByteArray rn16;

    bool hasNxpBrandId = false;
    QByteArray nxpBrandId;

    bool hasMessageId = false;
    uchar messageId = 0;

    bool hasApplicationInfo = false;
    QByteArray applicationInfo;
};

/// The names of the set trigger bits, joined by ", ".
QString triggerToString(quint32 triggerId);
/// The meaning of a state is up to the tag's firmware, so its name is its number in hexadecimal.
QString tagStateToString(ushort state);

} // namespace QkivGlobal

Q_DECLARE_METATYPE(QkivGlobal::TagReadEvent)
