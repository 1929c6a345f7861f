#pragma once

#include "QkivPayload.h"

#include <array>

/// The GSM/GPS tag's payloads that consist of numbers. `fields()` gives them in the order of the
/// wire, and their types give their widths. A "used" byte counts unless it is 0.
namespace Jaskel {

struct Intervals
{
    /// Seconds: low, medium and full for the active radio, then for GPS, then for GPRS.
    std::array<quint16, 9> seconds{};

    auto& fields() { return seconds; }
};

struct CallParameters
{
    /// The bits of `echoFlags`.
    enum EchoFlag : quint16 {
        EcL = 0x0001,
        EcMu0 = 0x0002,
        EcMu1 = 0x0004,
        EcMu2 = 0x0008,
        EcMu3 = 0x0010,
        EcFe = 0x0020,
        EsUplink = 0x0040,
        EsDownlink = 0x0080,
        EchoUsed = 0x8000,
    };
    static constexpr int FirstGainStep = 1;

    quint8 volume1, volume2, volume3;
    quint8 audioProfileUsed, audioProfile;
    quint16 echoFlags;
    quint8 aec, nr;
    quint16 ecL, ecMu0, ecMu1, ecMu2, ecMu3;
    quint8 ecFe;
    quint16 esUplink, esDownlink;
    quint8 vgrUsed, vgrStep, vgtUsed, vgtStep;
    quint8 wdgrUsed;
    quint16 wdgr;
    quint8 wdgtUsed;
    quint16 wdgt;

    auto fields()
    {
        return std::tie(volume1, volume2, volume3, audioProfileUsed, audioProfile, echoFlags, aec, nr, ecL, ecMu0,
                        ecMu1, ecMu2, ecMu3, ecFe, esUplink, esDownlink, vgrUsed, vgrStep, vgtUsed, vgtStep, wdgrUsed,
                        wdgr, wdgtUsed, wdgt);
    }
};

/// A time of day, or none.
struct ScheduleTime
{
    quint8 hour = 0xFF;
    quint8 minute = 0xFF;

    bool isUsed() const { return hour <= 23 && minute <= 59; }
};

struct IAmFineSchedule
{
    static constexpr quint16 NoTimeout = 0xFFFF;

    quint16 timeoutSeconds = NoTimeout;
    ScheduleTime time1, time2;

    auto fields() { return std::tie(timeoutSeconds, time1.hour, time1.minute, time2.hour, time2.minute); }
};

struct Tone
{
    quint16 frequencyHz;
    quint8 duration; ///< in units of 20 ms
    quint32 timeoutMs;

    auto fields() { return std::tie(frequencyHz, duration, timeoutMs); }
};

struct Accelerometer
{
    quint8 mode;
    quint8 threshold;

    auto fields() { return std::tie(mode, threshold); }
};

template <typename Record>
QByteArray encode(Record record)
{
    return std::apply([](const auto&... fields) { return QkivPayload::pack(fields...); }, record.fields());
}

/// A payload of the wrong length gives an empty record.
template <typename Record>
Record decode(const QByteArray& payload)
{
    Record record{};
    std::apply([&payload](auto&... fields) { QkivPayload::unpack(payload, fields...); }, record.fields());
    return record;
}

} // namespace Jaskel
