#pragma once

#include "QkivGen2Tag.h"

/// A tag with the EM4325 chip, which has a temperature sensor.
class QkivEM4325Tag : public QkivGen2Tag
{
    Q_OBJECT

public:
    struct SENSOR_DATA
    {
        double temperature = 0; ///< °C
    };

    using QkivGen2Tag::QkivGen2Tag;

    /// Leaves the RF field as it is. `newSample` measures anew instead of repeating the last value.
    QkivGlobal::TMIResult getSensorData(const QByteArray& handle, const QByteArray& password, bool sendUid,
                                        bool newSample, QByteArray& uid, SENSOR_DATA& data, uint& utc);
    /// Gets a handle itself, and leaves the RF field off.
    QkivGlobal::TMIResult getSensorData(const QByteArray& password, bool sendUid, bool newSample, QByteArray& uid,
                                        SENSOR_DATA& data, uint& utc);
};
