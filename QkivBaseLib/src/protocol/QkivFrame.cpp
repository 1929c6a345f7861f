/*
 * Turns a frame into its bytes on the wire and into a trace line. Behind the start mark come
 * command, sequence, status, payload length, payload and CRC; the trace gives only the size of a
 * payload that could hold a password.
 */
#include "QkivFrame.h"

#include "QkivByteReader.h"
#include "QkivByteWriter.h"
#include "QkivCRC.h"
#include "QkivParameters.h"
#include "QkivTagEventRecords.h"

using Kiv::Command;

namespace {

bool mayHoldPassword(Command command, const QByteArray& payload)
{
    switch (command) {
    case Command::StartInventory:
    case Command::StopInventory:
    case Command::AcknowledgeTag:
        return false;
    case Command::GetParameter:
    case Command::SetParameter:
        // Decided by the parameter address at the front of the payload.
        return QkivByteReader(payload).u16() == Kiv::VornParameter::PostDetectRead;
    case Command::TagEventInterrupt: {
        // Memory read along with the id can be the reserved bank.
        const auto event = QkivGlobal::decodeTagEvent(payload);
        // An event that cannot be decoded is hidden too, since nothing tells what it holds.
        return !event || event->memory;
    }
    case Command::Application: // some applications keep a password among their settings
        return true;
    default:
        return Kiv::groupOf(command) == Kiv::Group::Tags;
    }
}

} // namespace

QByteArray QkivFrame::encode() const
{
    if (payload.size() > MaxPayloadSize)
        return {};

    QkivByteWriter writer;
    writer.u16(static_cast<quint16>(command)).u16(sequence).u8(static_cast<quint8>(status));
    writer.u16(payload.size()).raw(payload);
    // Taken before stuffing, because the parser checks it with the stuffing bytes removed.
    const quint16 crc = QkivCRC::calcCRC16(writer.bytes().constData(), HeaderSize + payload.size());

    QByteArray wire(StartMark);
    wire.reserve(wire.size() + HeaderSize + payload.size() + CrcSize);
    char previous = StuffByte;
    for (const char byte : writer.u16(crc).bytes()) {
        wire.append(byte);
        // Keeps the start mark from appearing inside a frame: a payload of KIV goes out as K, I,
        // 0x00, V. The CRC is stuffed too, as its bytes can complete a mark.
        if (previous == StartMark[0] && byte == StartMark[1])
            wire.append(StuffByte);
        previous = byte;
    }
    return wire;
}

QString QkivFrame::toTraceText() const
{
    const QString header =
        QString::asprintf("%04x #%u status %02x", static_cast<uint>(command), sequence, static_cast<uint>(status));
    if (payload.isEmpty())
        return header;
    if (mayHoldPassword(command, payload))
        return header + QString(": %1 bytes, hidden").arg(payload.size());
    return header + ": " + QString::fromLatin1(payload.toHex());
}
