/*
 * Maps settings of the active reader to device parameters, scales its signal strength and handles
 * its tags. The getters and setters each pass one parameter through to the base class. Reads can
 * be acknowledged to their tag as they pass the filter, and tag memory access is handed to the
 * single-attempt helpers.
 */
#include "QkivKivTeskReader.h"

#include "QkivBytes.h"
#include "QkivParameters.h"

using namespace QkivGlobal;
namespace Parameter = Kiv::TeskParameter;

namespace {
constexpr int MinRssiDbm = -120;
constexpr int MaxRssiDbm = -30;
constexpr char JaskelIdPrefix = 0x01;
} // namespace

QkivKivTeskReader::QkivKivTeskReader(std::unique_ptr<QkivProtocolHandlerKIV> handler, ReaderModule module)
    : QkivKivReader(std::move(handler))
{
    // This is the type for the reader as a whole; getTagType() judges a single tag and can give
    // another one.
    updateTagType(module == MODULE_TESK_RM1 ? TAG_TESK_GEN_1_3 : TAG_TESK_GEN_2_0);
}

TagType QkivKivTeskReader::getTagType(ReaderModule module, const QString& tagId)
{
    bool isHex = false;
    const QByteArray id = stringToBytes(tagId, &isHex);
    // An id that is not hexadecimal skips both tests and ends as TAG_TESK_GEN_1_0, whatever the
    // module. So does an id on MODULE_TESK_RM2 whose first byte is not 0x01.
    if (isHex && module == MODULE_TESK_RM1)
        return TAG_TESK_GEN_1_3;
    if (isHex && module == MODULE_TESK_RM2 && id.startsWith(JaskelIdPrefix))
        return TAG_TESK_GEN_2_0_JASKEL;
    return TAG_TESK_GEN_1_0;
}

void QkivKivTeskReader::getRSSIChannels(QStringList& names, QList<qint32>& minima, QList<qint32>& maxima,
                                        QStringList& units) const
{
    // One entry goes into each list, so that the same index describes the same channel in all
    // four. The limits are those rssiPercent() scales by.
    names << "RSSI";
    minima << MinRssiDbm;
    maxima << MaxRssiDbm;
    units << "dB";
}

int QkivKivTeskReader::rssiPercent(const QByteArray& channels) const
{
    // The byte is signed dBm, so channels must hold at least one. 0xB5 is -75, which gives 45 *
    // 100 / 90 = 50 percent. Multiplying before the integer division keeps the fraction from being
    // cut to 0.
    return (static_cast<qint8>(channels[0]) - MinRssiDbm) * 100 / (MaxRssiDbm - MinRssiDbm);
}

bool QkivKivTeskReader::filterTagRead(TagReadEvent& read)
{
    // Each of the reads that have queued would otherwise wait out its own time-out.
    if (m_acknowledgeTags && currentState() == STATE_ONLINE)
        requestForTag(Kiv::Command::AcknowledgeTag, read.tagId, {});
    return true;
}

Result QkivKivTeskReader::readSettings()
{
    bool on = false;
    // The flag is dropped; only whether the query worked is passed on.
    return rssiEnabled(on);
}

Result QkivKivTeskReader::difsIntervall(ushort& value)
{
    return readParameter(Parameter::DifsInterval, value);
}

Result QkivKivTeskReader::setDifsIntervall(ushort value)
{
    return writeParameter(Parameter::DifsInterval, value);
}

Result QkivKivTeskReader::sifsIntervall(ushort& value)
{
    return readParameter(Parameter::SifsInterval, value);
}

Result QkivKivTeskReader::setSifsIntervall(ushort value)
{
    return writeParameter(Parameter::SifsInterval, value);
}

Result QkivKivTeskReader::maxBackoffIntervall(ushort& value)
{
    return readParameter(Parameter::MaxBackoffInterval, value);
}

Result QkivKivTeskReader::setMaxBackoffIntervall(ushort value)
{
    return writeParameter(Parameter::MaxBackoffInterval, value);
}

Result QkivKivTeskReader::maxTxRetries(ushort& value)
{
    return readParameter(Parameter::MaxTxRetries, value);
}

Result QkivKivTeskReader::setMaxTxRetries(ushort value)
{
    return writeParameter(Parameter::MaxTxRetries, value);
}

Result QkivKivTeskReader::devAddr(uchar& value)
{
    // The device address is a single byte, unlike the ushort parameters above.
    return readParameter(Parameter::DeviceAddress, value);
}

Result QkivKivTeskReader::setDevAddr(uchar value)
{
    return writeParameter(Parameter::DeviceAddress, value);
}

TMIResult QkivKivTeskReader::readFromTag(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                         uchar count, QByteArray& data)
{
    return readTagOnce(tagId, bank, address, password, count, data);
}

TMIResult QkivKivTeskReader::writeToTag(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                        const QByteArray& data, bool)
{
    return writeTagOnce(tagId, bank, address, password, data);
}
