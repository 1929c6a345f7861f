/*
 * Sends MAC frames as application commands and turns application interrupts into signals. The
 * first byte of an interrupt selects the parser, which gets the rest; an interrupt with another
 * first byte, or a report that does not parse, emits nothing.
 */
#include "QkivKivTeskDirectModeReader.h"

namespace {
constexpr uchar SendMacFrame = 0x01;
constexpr char RadioFrameReport = 0x01;
constexpr char MacMessageReport = 0x02;
constexpr char ScrambleByte = 0x5A;
constexpr int AddressSize = 4;
} // namespace

QkivGlobal::Result QkivKivTeskDirectModeReader::directSendMacFrame(const QByteArray& destination, uchar macType,
                                                                   const QByteArray& payload)
{
    QkivByteWriter out;
    out.u8(SendMacFrame).blob(destination).u8(macType).blob(payload);
    // A frame the writer could not build is refused here and never reaches the reader.
    return out.ok() ? send(Kiv::Command::Application, out.bytes()) : invalidArgument();
}

void QkivKivTeskDirectModeReader::handleApplicationInterrupt(const QByteArray& data)
{
    if (data.startsWith(RadioFrameReport))
        takeRadioFrame(data.mid(1));
    else if (data.startsWith(MacMessageReport))
        takeMacMessage(data.mid(1));
}

void QkivKivTeskDirectModeReader::takeRadioFrame(const QByteArray& report)
{
    TESK_DIRECT_CC110X_MESSAGE message;
    if (QkivPayload::unpack(report, message.count, message.hardwareId, message.rssi, message.lqi, message.data) !=
        QkivGlobal::RES_OK)
        return;
    // XOR with the same byte undoes the scrambling, so 0x5B becomes 0x01. Only data is changed;
    // raw keeps the bytes as received.
    for (char& byte : message.data)
        byte ^= ScrambleByte;
    message.raw = report;
    emit newCC110XMessage(message);
}

void QkivKivTeskDirectModeReader::takeMacMessage(const QByteArray& report)
{
    QkivByteReader in(report);
    TESK_DIRECT_MAC_MESSAGE message;
    message.length = in.u8();
    message.rssi = in.s16();
    message.lqi = in.u8();
    message.source = in.raw(AddressSize);
    message.addressed = in.flag();
    message.destination = in.raw(AddressSize);
    // The length read first sets how many bytes are taken here, so the reads must keep this order.
    message.data = in.raw(message.length);
    message.raw = report;
    if (in.complete())
        emit newMacMessage(message);
}
