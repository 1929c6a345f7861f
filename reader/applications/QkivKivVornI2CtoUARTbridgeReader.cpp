/*
 * Starts, feeds and stops the exchange with application commands, and reports its progress through
 * signals. Each interrupt is told apart by its first byte, and an unknown one is ignored.
 */
#include "QkivKivVornI2CtoUARTbridgeReader.h"

using namespace QkivGlobal;

namespace {
constexpr uchar StopCode = 0x00;
constexpr uchar StartCode = 0x01;
constexpr uchar SendCode = 0x02;

constexpr char LinkLostReport = 0x00;
constexpr char LinkEstablishedReport = 0x01;
constexpr char LinkQualityReport = 0x02;
constexpr char DataReport = 0x10;
} // namespace

Result QkivKivVornI2CtoUARTbridgeReader::startI2Cexchange(const QByteArray& tagId, uint first, uint second)
{
    QkivByteWriter out;
    out.blob(tagId).u32(first).u32(second);
    // Nothing is sent if the writer could not take the tag id or the numbers.
    return out.ok() ? sendApplicationCommand(StartCode, out.bytes()) : invalidArgument();
}

Result QkivKivVornI2CtoUARTbridgeReader::stopI2Cexchange()
{
    return sendApplicationCommand(StopCode);
}

Result QkivKivVornI2CtoUARTbridgeReader::sendViaI2C(const QByteArray& data)
{
    return sendApplicationCommand(SendCode, data);
}

void QkivKivVornI2CtoUARTbridgeReader::handleApplicationInterrupt(const QByteArray& data)
{
    if (data.startsWith(LinkLostReport))
        emit linkLost();
    else if (data.startsWith(LinkEstablishedReport))
        emit linkEstablished();
    else if (data.startsWith(LinkQualityReport) && data.size() > 1)
        emit linkQuality(data[1]);
    else if (data.startsWith(DataReport))
        emit dataReceived(data.mid(1));
}
