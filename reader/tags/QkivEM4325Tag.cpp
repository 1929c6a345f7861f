/*
 * Reads the chip's sensor data with a custom air command and unpacks the answer in order: optional
 * UID, temperature word, alarm counters, time. The overload without a handle wraps the other one
 * in withFreshHandle().
 */
#include "QkivEM4325Tag.h"

#include "QkivPayload.h"

using namespace QkivGlobal;

namespace {

constexpr uchar ParameterBitCount = 2;
constexpr uchar SendUidBit = 0x80;
constexpr uchar NewSampleBit = 0x40;
constexpr int UidSize = 8;

/// The low nine bits are a two's-complement number of quarter degrees.
double temperatureOf(ushort word)
{
    constexpr int SignBit = 0x100;
    constexpr double DegreesPerStep = 0.25;
    // 0x064 gives 100 steps, 25 °C; 0x1FC gives 252 - 256 = -4 steps, -1 °C.
    return ((word & (SignBit - 1)) - (word & SignBit)) * DegreesPerStep;
}

} // namespace

TMIResult QkivEM4325Tag::getSensorData(const QByteArray& handle, const QByteArray& password, bool sendUid,
                                       bool newSample, QByteArray& uid, SENSOR_DATA& data, uint& utc)
{
    // Both flags sit at the top of the byte because parameter bits are left-aligned; both set
    // gives 0xC0.
    const uchar bits = (sendUid ? SendUidBit : 0) | (newSample ? NewSampleBit : 0);
    QByteArray answer;
    const TMIResult result = sendAirCommand(
        handle, password, {Kiv::AirCommand::Em4325GetSensorData, ParameterBitCount, QkivPayload::pack(bits)}, answer);
    if (result != TMI_OK)
        return result;

    QkivByteReader in(answer);
    const QByteArray answeredUid = in.raw(sendUid ? UidSize : 0);
    const ushort temperatureWord = in.u16();
    // Must still be read, or the time would start two bytes early.
    in.u16(); // the alarm counters
    const uint answeredUtc = in.u32();
    if (!in.ok())
        return TMI_ERROR;
    // The outputs are set only here, so a short answer leaves the caller's values untouched.
    uid = answeredUid;
    data.temperature = temperatureOf(temperatureWord);
    utc = answeredUtc;
    return TMI_OK;
}

TMIResult QkivEM4325Tag::getSensorData(const QByteArray& password, bool sendUid, bool newSample, QByteArray& uid,
                                       SENSOR_DATA& data, uint& utc)
{
    return withFreshHandle(password, [&](const QByteArray& handle) {
        return getSensorData(handle, password, sendUid, newSample, uid, data, utc);
    });
}
