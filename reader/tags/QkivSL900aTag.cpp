/*
 * Reads a sensor of the tag with one air command and splits the 16-bit answer into error flag,
 * range and value; the overload without a handle obtains one and delegates to the other.
 */
#include "QkivSL900aTag.h"

#include "QkivPayload.h"

using namespace QkivGlobal;

namespace {
constexpr uchar ParameterBitCount = 8;
constexpr ushort RangeErrorBit = 0x8000;
constexpr int RangeShift = 10;
constexpr uchar RangeMask = 0x1F;
constexpr ushort ValueMask = 0x03FF;
} // namespace

TMIResult QkivSL900aTag::getSensorValue(const QByteArray& handle, const QByteArray& password, SENSOR_TYPE sensor,
                                        bool& rangeError, uchar& range, ushort& value)
{
    QByteArray answer;
    const TMIResult result =
        sendAirCommand(handle, password,
                       {Kiv::AirCommand::Sl900aGetSensorValue, ParameterBitCount, QkivPayload::pack(sensor)}, answer);
    if (result != TMI_OK)
        return result;

    // The outputs are written only after the word has been read, so on failure the caller's
    // variables keep their values.
    QkivByteReader in(answer);
    const ushort word = in.u16();
    if (!in.ok())
        return TMI_ERROR;
    // 0x8DF4, for example, gives a range error, range 3 and value 500, which toCelsius() turns
    // into 0.7.
    rangeError = (word & RangeErrorBit) != 0;
    range = (word >> RangeShift) & RangeMask;
    value = word & ValueMask;
    return TMI_OK;
}

TMIResult QkivSL900aTag::getSensorValue(const QByteArray& password, SENSOR_TYPE sensor, bool& rangeError, uchar& range,
                                        ushort& value)
{
    return withFreshHandle(password, [&](const QByteArray& handle) {
        return getSensorValue(handle, password, sensor, rangeError, range, value);
    });
}
