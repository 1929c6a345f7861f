/*
 * Drives a passive Gen2 reader by turning settings, measurements and tag operations into requests
 * and the replies into typed values. Most settings map directly to one parameter address; a few
 * also update the tag type or antenna count kept by the base class, or emit a signal. The firmware
 * revision selects the parameter or command for measurements and register dumps, and whether
 * notifications are activated. Tag operations address a tag by id or by a handle obtained earlier,
 * and some of them are repeated through withRetries.
 */
#include "QkivKivVornReader.h"

#include "QkivBytes.h"
#include "QkivParameterTable.h"
#include "QkivVornNotifications.h"

using namespace QkivGlobal;
using Kiv::Command;
using Kiv::CustomTagCommand;
using QkivPayload::pack;
using QkivPayload::unpack;
namespace Parameter = Kiv::VornParameter;

namespace {

// Used both as the reported maximum of each channel and as the 100 percent mark in rssiPercent, so
// the two scales agree.
constexpr int MaxRssiLevel = 32;
constexpr uint ApplicationDataItem = 1;
// Includes the first attempt, so at most two repeats follow it.
constexpr int MaxTagAttempts = 3;

// A result that is not listed here, success included, ends the attempts at once.
bool isWorthRetrying(TMIResult result)
{
    return result == TMI_ERROR || result == TMI_NO_RESPONSE || result == TMI_TAG_NOT_IN_RANGE ||
           result == TMI_INSUFFICIENT_POWER;
}

// Runs the attempt at least once and returns the last result only. For example, no response, then
// not in range, then success gives success after three calls.
template <typename Attempt>
TMIResult withRetries(Attempt attempt)
{
    TMIResult result = attempt();
    for (int count = 1; count < MaxTagAttempts && isWorthRetrying(result); ++count)
        result = attempt();
    return result;
}

} // namespace

QkivKivVornReader::QkivKivVornReader(std::unique_ptr<QkivProtocolHandlerKIV> handler)
    : QkivKivReader(std::move(handler))
{
    // Plain Gen2 is the starting point; followInventoryMode replaces it once the mode has been
    // read or written.
    updateTagType(TAG_GEN2);
}

quint32 QkivKivVornReader::tagFunctionCaps() const
{
    // The revision counts only while the firmware is the running system. In another state the
    // answer is 0, so the capabilities can change during the life of the object.
    if (currentSystem() != SYSTEM_FIRMWARE || !Kiv::VornFeature::NxpTransparentMode.admits(softwareRevision()))
        return 0;
    return TAG_FUNCTION_NXP_TRANSPARENT_MODE;
}

void QkivKivVornReader::getRSSIChannels(QStringList& names, QList<qint32>& minima, QList<qint32>& maxima,
                                        QStringList& units) const
{
    // Entries are appended without clearing the lists, one to each list per channel. With lists
    // that start out empty, the same index describes the same channel in all four.
    for (const char* name : {"Channel Q", "Channel I"}) {
        names << name;
        minima << 0;
        maxima << MaxRssiLevel;
        units << "dB";
    }
}

// The strongest channel alone decides. Levels 8 and 15 give 15 * 100 / 32 = 46, since the division
// truncates; an empty array gives 0.
int QkivKivVornReader::rssiPercent(const QByteArray& channels) const
{
    uchar strongest = 0;
    // Plain char may be signed, so the bytes are taken as uchar; otherwise a byte from 0x80 up
    // would compare as negative.
    for (const uchar level : channels)
        strongest = std::max(strongest, level);
    return strongest * 100 / MaxRssiLevel;
}

QString QkivKivVornReader::getNotificationName(uchar id) const
{
    return QkivVornNotifications::name(id);
}

QVariant QkivKivVornReader::decodeNotification(uchar id, const QByteArray& value) const
{
    return QkivVornNotifications::decode(id, value);
}

void QkivKivVornReader::getApplicationInformation(const QByteArray& data, ApplicationInformation& information) const
{
    // Empty data adds no entry, so the information does not show a label without a value.
    if (!data.isEmpty())
        information.insert(ApplicationDataItem, {QStringLiteral("Application Data"), bytesToString(data)});
}

Result QkivKivVornReader::readSettings()
{
    // This must stay a named local, because it has to last until the method returns. As an unnamed
    // temporary it would be destroyed before the first request.
    const auto alive = keepAlive();
    // The getters emit the signals; their values are not needed here.
    bool on = false;
    ushort mode = 0;
    // The results of these four calls are dropped, so a failure in one does not keep the others
    // from running.
    readAntennaCount();
    rssiEnabled(on);
    inventoryMode(mode);
    readFrequencyEnabled(on);
    uchar gConstant = 0;
    // This read alone decides what the method returns.
    const Result result = readParameter(Parameter::GConstant, gConstant);
    // The notifications are requested only from revisions that support them. The outcome does not
    // reach the caller, as the result is already fixed.
    if (Kiv::VornFeature::AntennaNotifications.admits(softwareRevision())) {
        activateNotification(Kiv::Notification::AntennaChanged);
        activateNotification(Kiv::Notification::ReflectedPowerError);
    }
    return result;
}

Result QkivKivVornReader::inventoryMode(ushort& mode)
{
    uchar value = 0;
    // The parameter is one byte wide although the interface uses a ushort. The caller's mode is
    // assigned only after a successful read.
    const Result result = readParameter(Parameter::InventoryMode, value);
    if (result == RES_OK) {
        mode = value;
        followInventoryMode(value);
    }
    return result;
}

Result QkivKivVornReader::setInventoryMode(ushort mode)
{
    const auto value = static_cast<uchar>(mode);
    // The cast drops the high byte, and the comparison detects that: 0x0102 becomes 0x02, differs
    // from the mode and is refused without a write.
    const Result result = value == mode ? writeParameter(Parameter::InventoryMode, value) : invalidArgument();
    if (result == RES_OK)
        followInventoryMode(value);
    return result;
}

// Keeps the tag type in step with the mode that the reader has confirmed. Each mode other than the
// NXP read-protected one counts as plain Gen2.
void QkivKivVornReader::followInventoryMode(uchar mode)
{
    updateTagType(mode == Kiv::NxpReadProtectedInventory ? TAG_GEN2_NXP_READ_PROTECTED : TAG_GEN2);
}

Result QkivKivVornReader::readFrequencyEnabled(bool& on)
{
    const Result result = readParameter(Parameter::SendFrequency, on);
    // The signal follows each successful read, even if the value is the same as before;
    // readSettings depends on this to inform listeners.
    if (result == RES_OK)
        notify(&QkivReaderInterface::changedReadFrequencyEnable, on);
    return result;
}

Result QkivKivVornReader::setReadFrequencyEnabled(bool on)
{
    const Result result = writeParameter(Parameter::SendFrequency, on);
    // Notifying only after a successful write keeps listeners from showing a value that the reader
    // did not accept.
    if (result == RES_OK)
        notify(&QkivReaderInterface::changedReadFrequencyEnable, on);
    return result;
}

Result QkivKivVornReader::postDetectReadParams(bool& on, uchar& bank, ushort& wordAddress, uchar& byteCount,
                                               QByteArray& password)
{
    // The password is read as a 32-bit number and packed back into bytes, and the caller's array
    // is replaced only on success.
    quint32 passwordBits = 0;
    const Result result = readParameter(Parameter::PostDetectRead, on, bank, wordAddress, byteCount, passwordBits);
    if (result == RES_OK)
        password = pack(passwordBits);
    return result;
}

Result QkivKivVornReader::setPostDetectReadParams(bool on, uchar bank, ushort wordAddress, uchar byteCount,
                                                  const QByteArray& password)
{
    // The fields go out in the order in which postDetectReadParams reads them, with the password
    // as bytes instead of a number.
    return writeParameter(Parameter::PostDetectRead, on, bank, wordAddress, byteCount, password);
}

Result QkivKivVornReader::powerSafe(bool& on, ushort& intervalMs)
{
    return readParameter(Parameter::PowerSafe, on, intervalMs);
}

Result QkivKivVornReader::setPowerSafe(bool on, ushort intervalMs)
{
    // The switch and the interval share one parameter, so both are written each time. To change
    // just one, read the current pair first.
    return writeParameter(Parameter::PowerSafe, on, intervalMs);
}

Result QkivKivVornReader::powerSafeCount(ushort& count)
{
    return readParameter(Parameter::PowerSafeCount, count);
}

Result QkivKivVornReader::setPowerSafeCount(ushort count)
{
    return writeParameter(Parameter::PowerSafeCount, count);
}

Result QkivKivVornReader::tagIdHandler(uchar& handler)
{
    return readParameter(Parameter::TagIdHandler, handler);
}

Result QkivKivVornReader::setTagIdHandler(uchar handler)
{
    return writeParameter(Parameter::TagIdHandler, handler);
}

Result QkivKivVornReader::sendHandle(bool& on)
{
    return readParameter(Parameter::SendHandle, on);
}

Result QkivKivVornReader::setSendHandle(bool on)
{
    return writeParameter(Parameter::SendHandle, on);
}

Result QkivKivVornReader::sendPC(bool& on)
{
    return readParameter(Parameter::SendPc, on);
}

Result QkivKivVornReader::setSendPC(bool on)
{
    return writeParameter(Parameter::SendPc, on);
}

Result QkivKivVornReader::sendRN16(bool& on)
{
    return readParameter(Parameter::SendRn16, on);
}

Result QkivKivVornReader::setSendRN16(bool on)
{
    return writeParameter(Parameter::SendRn16, on);
}

Result QkivKivVornReader::queryNxpBrandID(bool& on)
{
    return readParameter(Parameter::QueryNxpBrandId, on);
}

Result QkivKivVornReader::setQueryNxpBrandID(bool on)
{
    return writeParameter(Parameter::QueryNxpBrandId, on);
}

Result QkivKivVornReader::linkFrequency(uchar& value)
{
    return readParameter(Parameter::LinkFrequency, value);
}

Result QkivKivVornReader::setLinkFrequency(uchar value)
{
    return writeParameter(Parameter::LinkFrequency, value);
}

Result QkivKivVornReader::coding(uchar& value)
{
    return readParameter(Parameter::Coding, value);
}

Result QkivKivVornReader::setCoding(uchar value)
{
    return writeParameter(Parameter::Coding, value);
}

Result QkivKivVornReader::modulationDepth(uchar& value)
{
    return readParameter(Parameter::ModulationDepth, value);
}

Result QkivKivVornReader::setModulationDepth(uchar value)
{
    return writeParameter(Parameter::ModulationDepth, value);
}

Result QkivKivVornReader::longPreamble(bool& on)
{
    return readParameter(Parameter::LongPreamble, on);
}

Result QkivKivVornReader::setLongPreamble(bool on)
{
    return writeParameter(Parameter::LongPreamble, on);
}

Result QkivKivVornReader::epcSize(uchar& bytes)
{
    return readParameter(Parameter::EpcSize, bytes);
}

Result QkivKivVornReader::setEpcSize(uchar bytes)
{
    return writeParameter(Parameter::EpcSize, bytes);
}

Result QkivKivVornReader::q(uchar& initial, uchar& min, uchar& max)
{
    return readParameter(Parameter::QValues, initial, min, max);
}

Result QkivKivVornReader::setQ(uchar initial, uchar min, uchar max)
{
    // The three values are one parameter and cannot be written singly; their order must match the
    // getter.
    return writeParameter(Parameter::QValues, initial, min, max);
}

Result QkivKivVornReader::qMethod(uchar& method)
{
    return readParameter(Parameter::QMethod, method);
}

Result QkivKivVornReader::setQMethod(uchar method)
{
    return writeParameter(Parameter::QMethod, method);
}

Result QkivKivVornReader::session(uchar& value)
{
    return readParameter(Parameter::Session, value);
}

Result QkivKivVornReader::setSession(uchar value)
{
    return writeParameter(Parameter::Session, value);
}

Result QkivKivVornReader::inventoryRounds(uchar& rounds)
{
    return readParameter(Parameter::InventoryRounds, rounds);
}

Result QkivKivVornReader::setInventoryRounds(uchar rounds)
{
    return writeParameter(Parameter::InventoryRounds, rounds);
}

Result QkivKivVornReader::minimumAttenuation(uchar& steps)
{
    return readParameter(Parameter::MinimumAttenuation, steps);
}

Result QkivKivVornReader::setMinimumAttenuation(uchar steps)
{
    return writeParameter(Parameter::MinimumAttenuation, steps);
}

Result QkivKivVornReader::defaultFrequencyListIndex(uchar& index)
{
    return readParameter(Parameter::DefaultFrequencyList, index);
}

Result QkivKivVornReader::setDefaultFrequencyListIndex(uchar index)
{
    return writeParameter(Parameter::DefaultFrequencyList, index);
}

Result QkivKivVornReader::defaultModulatorSettings(quint32& settings)
{
    return readParameter(Parameter::DefaultModulatorSettings, settings);
}

Result QkivKivVornReader::setDefaultModulatorSettings(quint32 settings)
{
    return writeParameter(Parameter::DefaultModulatorSettings, settings);
}

Result QkivKivVornReader::autoReflectedPowerMeasurementData(uchar& time, uchar& cycles, short& threshold)
{
    // The threshold is signed: in hundredths of a dBm, -1050 means -10.5 dBm.
    return readParameter(Parameter::AutoReflectedPower, time, cycles, threshold);
}

Result QkivKivVornReader::setAutoReflectedPowerMeasurementData(uchar time, uchar cycles, short threshold)
{
    return writeParameter(Parameter::AutoReflectedPower, time, cycles, threshold);
}

// Shared by both mask getters. The answer goes into locals first, so the caller's four values
// change together or not at all.
Result QkivKivVornReader::readSelectionMask(ushort address, uchar& bank, quint32& bitAddress, uchar& bitCount,
                                            QByteArray& mask)
{
    uchar answeredBank = 0;
    quint32 answeredAddress = 0;
    uchar answeredCount = 0;
    QByteArray answeredMask;
    const Result result = readParameter(address, answeredBank, answeredAddress, answeredCount, answeredMask);
    if (result != RES_OK)
        return result;
    // The mask length must fit the bit count, so a count of 16 needs exactly 2 bytes. A caller can
    // therefore index the mask by the count without a further check.
    if (answeredMask.size() != static_cast<int>(bitCountTobyteCount(answeredCount)))
        return RES_ERROR;
    std::tie(bank, bitAddress, bitCount, mask) = std::tie(answeredBank, answeredAddress, answeredCount, answeredMask);
    return RES_OK;
}

Result QkivKivVornReader::selectionMask1(uchar& bank, quint32& bitAddress, uchar& bitCount, QByteArray& mask)
{
    return readSelectionMask(Parameter::SelectionMask1, bank, bitAddress, bitCount, mask);
}

Result QkivKivVornReader::setSelectionMask1(uchar bank, quint32 bitAddress, uchar bitCount, const QByteArray& mask)
{
    // The bit count and the mask should agree in size, because readSelectionMask refuses an answer
    // in which they differ.
    return writeParameter(Parameter::SelectionMask1, bank, bitAddress, bitCount, mask);
}

Result QkivKivVornReader::selectionMask2(uchar& bank, quint32& bitAddress, uchar& bitCount, QByteArray& mask)
{
    return readSelectionMask(Parameter::SelectionMask2, bank, bitAddress, bitCount, mask);
}

Result QkivKivVornReader::setSelectionMask2(uchar bank, quint32 bitAddress, uchar bitCount, const QByteArray& mask)
{
    return writeParameter(Parameter::SelectionMask2, bank, bitAddress, bitCount, mask);
}

Result QkivKivVornReader::maxAntennaCount(uchar& count)
{
    // Reads the parameter that setAntennaCount writes, but neither updates the antenna count of
    // the base class nor emits signatureChanged here.
    return readParameter(Parameter::AntennaCount, count);
}

Result QkivKivVornReader::setAntennaCount(uchar count)
{
    const Result result = writeParameter(Parameter::AntennaCount, count);
    if (result == RES_OK) {
        // A written 0 still counts as one antenna here. The update comes before the signal, so a
        // listener that asks for the count gets the new one.
        updateAntennaCount(std::max<int>(count, 1));
        notify(&QkivReaderInterface::signatureChanged);
    }
    return result;
}

Result QkivKivVornReader::as399xRegister(QByteArray& dump)
{
    // The gate of the newer parameter picks the address: a revision that it does not admit is
    // asked for the legacy dump instead. Either way the caller gets the raw bytes.
    const bool isLegacy = !Parameter::gateOf(Parameter::RegisterDump).admits(softwareRevision());
    return getParam(isLegacy ? Parameter::LegacyRegisterDump : Parameter::RegisterDump, dump);
}

Result QkivKivVornReader::setTestFrequency(uint frequencyKHz)
{
    // The frequency travels in 24 bits, so a value above 16777215 would lose its top bits; it is
    // refused before a request is made.
    if (frequencyKHz > QkivPayload::MaxU24)
        return invalidArgument();
    return setParam(Parameter::TestFrequency, QkivByteWriter().u24(frequencyKHz).bytes());
}

Result QkivKivVornReader::measureReflectedPower(uint frequencyKHz, ushort timeMs, char& i, char& q, uchar& g)
{
    QByteArray answer;
    const Result result = analyze(Kiv::AnalysisFunction::ReflectedPower, frequencyKHz, timeMs, answer);
    // The answer is unpacked only after a successful measurement, and the order i, q, g is the
    // order of its fields.
    return result == RES_OK ? unpack(answer, i, q, g) : result;
}

Result QkivKivVornReader::measureRSSILevels(uint frequencyKHz, ushort timeMs, uchar& q, uchar& i, char& dBm)
{
    QByteArray answer;
    const Result result = analyze(Kiv::AnalysisFunction::Rssi, frequencyKHz, timeMs, answer);
    // Here q comes before i, the reverse of measureReflectedPower. Both are uchar, so the compiler
    // would not notice if they were swapped.
    return result == RES_OK ? unpack(answer, q, i, dBm) : result;
}

// Hides the difference between firmware revisions from the two measuring methods, which receive
// the raw answer and unpack it themselves.
Result QkivKivVornReader::analyze(Kiv::AnalysisFunction function, uint frequencyKHz, ushort timeMs, QByteArray& answer)
{
    if (!Kiv::VornFeature::Analyze.admits(softwareRevision())) {
        const ushort address = function == Kiv::AnalysisFunction::Rssi ? Parameter::TestRssi : Parameter::TestFrequency;
        // Without the Analyze command the frequency has to be set first, as the parameter read
        // that follows carries no frequency. The time is not used on this path, and
        // setTestFrequency does the range check.
        const Result result = setTestFrequency(frequencyKHz);
        return result == RES_OK ? getParam(address, answer) : result;
    }
    if (frequencyKHz > QkivPayload::MaxU24)
        return invalidArgument();
    QkivByteWriter out;
    out.raw(pack(function)).u24(frequencyKHz);
    // The time is a trailing field that is added only for revisions that know it. For others the
    // payload ends after the frequency and timeMs has no effect.
    if (Kiv::VornFeature::AnalyzeTime.admits(softwareRevision()))
        out.u16(timeMs);
    return unpackReply(request(Command::Analyze, out.bytes()), answer);
}

TMIResult QkivKivVornReader::readFromTag(const QString& tagId, uchar bank, ushort wordAddress,
                                         const QByteArray& password, uchar count, QByteArray& data)
{
    // Capturing by reference is fine because withRetries finishes all its calls before it returns.
    return withRetries([&] { return readTagOnce(tagId, bank, wordAddress, password, count, data); });
}

TMIResult QkivKivVornReader::writeToTag(const QString& tagId, uchar bank, ushort wordAddress,
                                        const QByteArray& password, const QByteArray& data, bool verify)
{
    const auto attempt = [&] { return writeTagOnce(tagId, bank, wordAddress, password, data); };
    // The flag sets the number of attempts: up to three when it is set, exactly one when it is
    // not.
    return verify ? withRetries(attempt) : attempt();
}

TMIResult QkivKivVornReader::lockTag(const QString& tagId, uchar mode, uchar space, const QByteArray& password)
{
    return withRetries([&] {
        // The password is needed twice, as the argument of requestWithPassword and as the last
        // field of the payload, behind mode and space.
        return requestWithPassword(Command::LockTag, tagId, password, pack(mode, space, password)).tagResult();
    });
}

TMIResult QkivKivVornReader::killTag(const QString& tagId, const QByteArray& killPassword)
{
    // Sent once, without withRetries. If the reply to a successful kill were lost, a repeat would
    // address a tag that no longer answers. The kill password is also the entire payload.
    return requestWithPassword(Command::KillTag, tagId, killPassword, killPassword).tagResult();
}

TMIResult QkivKivVornReader::getTagHandle(const QString& tagId, QByteArray& handle)
{
    const QkivReply reply = requestForTag(Command::CustomTagCommand, tagId, {}, pack(CustomTagCommand::GetHandle));
    if (!reply.ok())
        return reply.tagResult();
    // A reply that is too short counts as an error and leaves the handle unchanged; bytes beyond
    // the handle size are ignored.
    if (reply.payload.size() < Kiv::HandleSize)
        return TMI_ERROR;
    handle = reply.payload.left(Kiv::HandleSize);
    return TMI_OK;
}

QkivReply QkivKivVornReader::requestForHandle(Command command, const QByteArray& handle, const QByteArray& password,
                                              const QByteArray& payload)
{
    // The handle and password are used here for the size check alone. The caller has already
    // packed them into the payload, and a wrong size returns a failed reply without sending
    // anything.
    if (handle.size() != Kiv::HandleSize || password.size() != Kiv::PasswordSize)
        return {invalidArgument(), {}, {}};
    return request(command, payload);
}

TMIResult QkivKivVornReader::readFromHandle(const QByteArray& handle, uchar bank, ushort wordAddress,
                                            const QByteArray& password, uchar count, QByteArray& data)
{
    const QkivReply reply =
        requestForHandle(Command::ReadByHandle, handle, password, pack(handle, bank, wordAddress, password, count));
    // The caller's data is replaced only when the reader reports success.
    if (reply.ok())
        data = reply.payload;
    return reply.tagResult();
}

TMIResult QkivKivVornReader::sendAirCommand(const QByteArray& handle, const QByteArray& password,
                                            const AirCommand& command, QByteArray& answer)
{
    // The bit count precedes the parameter bits, so the length is known before the bits themselves
    // are read.
    const QByteArray payload =
        pack(CustomTagCommand::AirCommand, handle, password, command.code, command.bitCount, command.parameterBits);
    const QkivReply reply = requestForHandle(Command::CustomTagCommand, handle, password, payload);
    if (!reply.ok())
        return reply.tagResult();
    QkivByteReader in(reply.payload);
    const bool flaggedAsError = in.flag();
    // The flag has to be read before ok() is asked, since an empty payload only shows up as a
    // failed read. Without that check it would pass as a successful, empty answer.
    if (flaggedAsError || !in.ok())
        return TMI_ERROR;
    answer = in.rest();
    return TMI_OK;
}

TMIResult QkivKivVornReader::nxp_setReadProtect(const QString& tagId, const QByteArray& password)
{
    // The kind selects the custom operation and is handed over separately from the payload, which
    // is just the password.
    const QByteArray kind = pack(CustomTagCommand::NxpSetReadProtect);
    return requestWithPassword(Command::CustomTagCommand, tagId, password, password, kind).tagResult();
}

TMIResult QkivKivVornReader::nxp_resetReadProtect(const QString& tagId, const QByteArray& password)
{
    const QByteArray kind = pack(CustomTagCommand::NxpResetReadProtect);
    return requestWithPassword(Command::CustomTagCommand, tagId, password, password, kind).tagResult();
}

TMIResult QkivKivVornReader::nxp_sendCmdToCtrler(const QString& tagId, uchar command, const QByteArray& data)
{
    const QByteArray kind = pack(CustomTagCommand::NxpControllerCommand);
    // This command takes no password, so it uses requestForTag directly; the payload is the
    // command byte followed by its data.
    return requestForTag(Command::CustomTagCommand, tagId, pack(command, data), kind).tagResult();
}
