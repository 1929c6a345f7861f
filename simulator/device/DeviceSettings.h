#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace Sim {

/// One set of a reader's settings.
struct DeviceSettings
{
    struct ListenBeforeTalk
    {
        quint16 listenTime = 1;
        quint16 idleTime = 0;
        quint16 maxAllocationTime = 4000;
        qint16 threshold = -47;
    };

    QMap<quint16, QByteArray> parameters;
    /// For settings that only one feature knows, under a key of its choice.
    QMap<QString, QByteArray> records;
    quint16 attenuation = 0;
    qint16 sensitivity = -70;
    quint8 frequencyMode = 0;
    QList<quint32> frequencies; ///< kHz
    ListenBeforeTalk listenBeforeTalk;
    QList<QPair<quint8, quint32>> antennaSequence; ///< antenna and time in ms
    quint32 gpioDirection = 0;
    quint8 hostInterface = 2;
    quint32 baudRate = 115200;

    /// The first byte of a parameter; 0 when the reader does not have it.
    quint8 byte(quint16 address) const
    {
        const QByteArray value = parameters.value(address);
        return value.isEmpty() ? 0 : static_cast<quint8>(value[0]);
    }
    bool isOn(quint16 address) const { return byte(address) != 0; }
};

/// The three sets that a reader keeps.
struct SettingsMemory
{
    DeviceSettings current;
    DeviceSettings stored; ///< current again after a restart
    DeviceSettings factory;

    /// Applies a change to the current and the stored set, as if it had been made and saved.
    template <typename Change>
    void changeStored(const Change& change)
    {
        change(current);
        change(stored);
    }

    /// Applies a change to all three sets, as for a default.
    template <typename Change>
    void changeAll(const Change& change)
    {
        changeStored(change);
        change(factory);
    }
};

} // namespace Sim
