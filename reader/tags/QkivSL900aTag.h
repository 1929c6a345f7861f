#pragma once

#include "QkivGen2Tag.h"

/// A tag with the ams SL900A sensor chip.
class QkivSL900aTag : public QkivGen2Tag
{
    Q_OBJECT

public:
    enum SENSOR_TYPE : uchar {
        SENSOR_TEMPERATURE = 0,
    };

    /// The temperature that a value of the temperature sensor stands for.
    static constexpr double toCelsius(ushort value)
    {
        constexpr double DegreesPerStep = 0.18;
        constexpr double DegreesAtZero = -89.3;
        return value * DegreesPerStep + DegreesAtZero;
    }

    using QkivGen2Tag::QkivGen2Tag;

    /// Leaves the RF field as it is. The value is the raw 10-bit reading.
    QkivGlobal::TMIResult getSensorValue(const QByteArray& handle, const QByteArray& password, SENSOR_TYPE sensor,
                                         bool& rangeError, uchar& range, ushort& value);
    /// Gets a handle itself, and leaves the RF field off.
    QkivGlobal::TMIResult getSensorValue(const QByteArray& password, SENSOR_TYPE sensor, bool& rangeError, uchar& range,
                                         ushort& value);
};
