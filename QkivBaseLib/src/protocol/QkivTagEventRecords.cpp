/*
 * Converts tag events to and from a payload of records, each made of a type byte, a size byte and
 * the value. decodeTagEvent walks the records and lets readRecord fill the matching field, while
 * encodeTagEvent writes the optional fields only when they are set. Both directions must agree on
 * the type and width of a record, because decoding rejects the whole event when a size does not
 * fit its field.
 */
#include "QkivTagEventRecords.h"

#include "QkivByteReader.h"
#include "QkivByteWriter.h"

using QkivGlobal::TagEvent;

namespace {

enum RecordType : quint8 {
    TagIdRecord = 0x01,
    RssiRecord = 0x02,
    MemoryRecord = 0x03,
    TriggerRecord = 0x04,
    AntennaRecord = 0x05,
    FrequencyRecord = 0x06,
    HandleRecord = 0x07,
    StateRecord = 0x08,
    BatteryRecord = 0x09,
    PcRecord = 0x0A,
    MessageIdRecord = 0x0B,
    Rn16Record = 0x0C,
    NxpBrandIdRecord = 0x0D,
    ApplicationDataRecord = 0x0E,
};

constexpr int WordSize = 2;

void readRecord(quint8 type, int size, QkivByteReader& reader, TagEvent& event)
{
    constexpr int MemoryHeaderSize = 3;
    // clang-format off
    switch (type) {
    case TagIdRecord: event.tagId = reader.raw(size); break;
    case RssiRecord: event.rssi = reader.raw(size); break;
    // Braces evaluate from left to right, so bank, address and data are read in that order. A size
    // of 7 leaves four bytes of data.
    case MemoryRecord: event.memory = {reader.u8(), reader.u16(), reader.raw(size - MemoryHeaderSize)}; break;
    case TriggerRecord: event.trigger = reader.u32(); break;
    case AntennaRecord: event.antenna = reader.u8(); break;
    case FrequencyRecord: event.frequency = reader.u24(); break;
    case HandleRecord: event.handle = reader.raw(WordSize); break;
    case StateRecord: event.state = reader.u16(); break;
    case BatteryRecord: event.battery = reader.u8(); break;
    case PcRecord: event.pc = reader.raw(WordSize); break;
    case MessageIdRecord: event.messageId = reader.u8(); break;
    case Rn16Record: event.rn16 = reader.raw(WordSize); break;
    case NxpBrandIdRecord: event.nxpBrandId = reader.raw(WordSize); break;
    case ApplicationDataRecord: event.applicationData = reader.raw(size); break;
    // Unknown types are skipped by their size, so the records after them can still be read.
    default: reader.raw(size); break;
    }
    // clang-format on
}

} // namespace

std::optional<TagEvent> QkivGlobal::decodeTagEvent(const QByteArray& payload)
{
    TagEvent event;
    bool hasTagId = false;
    QkivByteReader reader(payload);
    // A type that occurs twice overwrites its earlier value.
    while (reader.remaining() > 0) {
        const quint8 type = reader.u8();
        const int size = reader.u8();
        // Worked out before the value is read, to check afterwards that exactly size bytes were
        // used. A trigger record of size 2 would still take four bytes, and the mismatch rejects
        // the event.
        const int remainingAfter = reader.remaining() - size;
        readRecord(type, size, reader, event);
        if (!reader.ok() || reader.remaining() != remainingAfter)
            return std::nullopt;
        hasTagId |= type == TagIdRecord;
    }
    // An empty payload ends here too, as it holds no tag ID record.
    if (!hasTagId)
        return std::nullopt;
    return event;
}

QByteArray QkivGlobal::encodeTagEvent(const TagEvent& event)
{
    QkivByteWriter writer;
    const auto addBytes = [&](RecordType type, const std::optional<QByteArray>& value) {
        // Longer values are cut to what one blob can hold; for a memory record, the bank and
        // address count towards that limit.
        if (value)
            writer.u8(type).blob(value->left(QkivByteWriter::MaxBlobSize));
    };
    const auto addNumber = [&](RecordType type, std::optional<quint32> value, int size) {
        if (!value)
            return;
        writer.u8(type).u8(size);
        // Writes the highest byte first. The size has already been lowered when the body runs, so
        // three bytes are shifted by 16, 8 and 0 bits.
        while (size-- > 0)
            writer.u8(*value >> (8 * size));
    };

    addBytes(TagIdRecord, event.tagId);
    addBytes(RssiRecord, event.rssi);
    if (const auto& memory = event.memory)
        addBytes(MemoryRecord, QkivByteWriter().u8(memory->bank).u16(memory->address).raw(memory->data).bytes());
    addNumber(TriggerRecord, event.trigger, 4);
    addNumber(AntennaRecord, event.antenna, 1);
    addNumber(FrequencyRecord, event.frequency, 3);
    addBytes(HandleRecord, event.handle);
    addNumber(StateRecord, event.state, 2);
    addNumber(BatteryRecord, event.battery, 1);
    addBytes(PcRecord, event.pc);
    addNumber(MessageIdRecord, event.messageId, 1);
    addBytes(Rn16Record, event.rn16);
    addBytes(NxpBrandIdRecord, event.nxpBrandId);
    addBytes(ApplicationDataRecord, event.applicationData);
    return writer.bytes();
}
