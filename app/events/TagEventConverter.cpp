#include "TagEventConverter.h"

#include "QkivReaderInterface.h"

namespace {

void addPlainFields(TagEvent& event, const QkivGlobal::TagReadEvent& read)
{
    if (read.hasTrigger)
        event.add(TRIGGER_Information(read.triggerId, read.triggerName));
    if (read.hasMemory)
        event.add(MEMORY_Information({}, read.memBank, read.memAddr, read.memData));
    if (read.hasAntenna)
        event.add(ANTENNA_Information(read.antennaId));
    if (read.hasFrequency)
        event.add(FREQUENCY_Information(read.frequency));
    if (read.hasHandle)
        event.add(HANDLE_Information(read.handle));
    if (read.hasState)
        event.add(STATE_Information(read.state, read.stateName));
    if (read.hasBattery)
        event.add(BATTERY_Information(read.battery));
    if (read.hasPC)
        event.add(PC_Information(read.pc));
    if (read.hasMessageId)
        event.add(MESSAGEID_Information(read.messageId));
    if (read.hasRN16)
        event.add(RN16_Information(read.rn16));
    if (read.hasNxpBrandId)
        event.add(NXP_BRANDID_Information(read.nxpBrandId));
}

/// An event has room for one such record, so of several items it gets the one with the highest id.
void addApplicationInformation(TagEvent& event, const QkivReaderInterface& reader, const QByteArray& data)
{
    QkivReaderInterface::ApplicationInformation items;
    reader.getApplicationInformation(data, items);
    if (!items.isEmpty())
        event.add(GENERIC_Information(items.lastKey(), items.last().first, items.last().second));
}

} // namespace

TagEventConverter::TagEventConverter(const QkivReaderInterface& reader)
{
    QStringList names;
    QList<qint32> minima;
    QList<qint32> maxima;
    QStringList units;
    reader.getRSSIChannels(names, minima, maxima, units);
    for (int i = 0; i < names.size(); ++i)
        m_channels.append({names[i], minima.value(i), maxima.value(i), 0, units.value(i)});
}

TagEvent TagEventConverter::convert(const QkivReaderInterface& reader, const QkivGlobal::TagReadEvent& read) const
{
    const QkivGlobal::TagType type = reader.tagType();
    TagEvent event(reader.serialNumber(), reader.readerName(), reader.readerLocation(), reader.tagTypeString(), type,
                   read.tagId, read.tagIdBytes);
    if (type == QkivGlobal::TAG_GEN2 || type == QkivGlobal::TAG_GEN2_NXP_READ_PROTECTED)
        event.useGS1Name();

    if (read.hasRSSI)
        addRssi(event, read.rssi);
    addPlainFields(event, read);
    if (read.hasApplicationInfo)
        addApplicationInformation(event, reader, read.applicationInfo);
    return event;
}

void TagEventConverter::addRssi(TagEvent& event, const QByteArray& bytes) const
{
    if (bytes.size() != m_channels.size() + 1)
        return;

    auto byte = bytes.cbegin();
    RSSI_Information record(static_cast<uchar>(*byte));
    for (const RSSI_Information::CHANNEL& channel : m_channels) {
        ++byte;
        const int value = channel.min < 0 ? int(qint8(*byte)) : int(quint8(*byte));
        record.addChannel(channel.name, channel.min, channel.max, value, channel.unit);
    }
    event.add(record);
}
