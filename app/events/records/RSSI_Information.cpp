/*
 * Builds the signal strength record and moves it through a data stream. Channels are written as a
 * vector, count first, but read one by one, so that the count can be limited and reading ends at
 * the first error.
 */
#include "RSSI_Information.h"

namespace {

constexpr quint32 MaxChannels = 255;

} // namespace

RSSI_Information::RSSI_Information(uchar percent)
    : TagEventInformation(Id, QStringLiteral("RSSI"))
    , m_percent(percent)
{
}

void RSSI_Information::addChannel(const QString& name, int min, int max, int value, const QString& unit)
{
    m_channels.append({name, min, max, value, unit});
}

QDataStream& operator<<(QDataStream& out, const RSSI_Information& record)
{
    return record.write(out, record.m_percent, record.m_channels);
}

QDataStream& operator>>(QDataStream& in, RSSI_Information& record)
{
    record.read(in, record.m_percent);
    // The record may have been used before; without this the channels read would join the old
    // ones.
    record.m_channels.clear();
    for (quint32 left = CheckedStream::readCount(in, MaxChannels); left > 0 && CheckedStream::isOk(in); --left) {
        RSSI_Information::CHANNEL channel;
        in >> channel;
        record.m_channels.append(channel);
    }
    // A list that broke off halfway is dropped whole, so a failed read leaves no channels rather
    // than some.
    if (!CheckedStream::isOk(in))
        record.m_channels.clear();
    return in;
}

QDataStream& operator<<(QDataStream& out, const RSSI_Information::CHANNEL& channel)
{
    return out << channel.name << channel.min << channel.max << channel.value << channel.unit;
}

QDataStream& operator>>(QDataStream& in, RSSI_Information::CHANNEL& channel)
{
    // Same order as in operator<<, since the stream holds no field names.
    return CheckedStream::read(in, channel.name, channel.min, channel.max, channel.value, channel.unit);
}
