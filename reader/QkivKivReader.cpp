/*
 * Turns operations on a reader into protocol requests, and what the reader sends unasked into
 * state changes and announcements. Most operations pack their arguments, pass through request()
 * and unpack the reply; request() also moves the connection state according to the outcome.
 * restart() and bootloader() go to the handler directly and set the state themselves. In the other
 * direction, the handler's signals end in the slots wired up by connectInterrupts(), while the
 * heartbeat watch reports silence. initDevice() fills in identity, condition and antenna count and
 * starts the watch; releaseDevice() ends the traffic in both directions.
 */
#include "QkivKivReader.h"

#include "QkivBytes.h"
#include "QkivParameters.h"

#include <QScopeGuard>

using namespace QkivGlobal;
using Kiv::Command;
using QkivPayload::pack;

namespace {

// Both families keep these parameters at the same address.
constexpr ushort SendRssiParameter = Kiv::VornParameter::SendRssi;
constexpr ushort FrequencyOffsetParameter = Kiv::VornParameter::FrequencyOffset;
// Checked at compile time: if one family's address moved, the build would stop, instead of the
// shared RSSI and frequency offset methods reaching a different parameter there.
static_assert(SendRssiParameter == Kiv::TeskParameter::SendRssi);
static_assert(FrequencyOffsetParameter == Kiv::TeskParameter::FrequencyOffset);

// Leaves the field at its previous value when the record lacks it, and returns whether it was
// there. An event with antenna 2 but no frequency gives hasAntenna true and antennaId 2, while
// hasFrequency is false and frequency keeps its default.
template <typename Wire, typename Field>
bool copyField(const std::optional<Wire>& wire, Field& field)
{
    if (wire)
        field = *wire;
    return wire.has_value();
}

/// Everything but the RSSI, whose scale depends on the family.
TagReadEvent toTagRead(const TagEvent& event)
{
    TagReadEvent read;
    read.tagId = bytesToString(event.tagId);
    read.tagIdBytes = event.tagId;
    read.hasAntenna = copyField(event.antenna, read.antennaId);
    read.hasFrequency = copyField(event.frequency, read.frequency);
    read.hasTrigger = copyField(event.trigger, read.triggerId);
    read.hasHandle = copyField(event.handle, read.handle);
    read.hasState = copyField(event.state, read.state);
    read.hasBattery = copyField(event.battery, read.battery);
    read.hasPC = copyField(event.pc, read.pc);
    read.hasRN16 = copyField(event.rn16, read.rn16);
    read.hasNxpBrandId = copyField(event.nxpBrandId, read.nxpBrandId);
    read.hasMessageId = copyField(event.messageId, read.messageId);
    read.hasApplicationInfo = copyField(event.applicationData, read.applicationInfo);
    // Bank, address and data arrive together or not at all, so one flag covers the three.
    if (event.memory) {
        read.hasMemory = true;
        read.memBank = event.memory->bank;
        read.memAddr = event.memory->address;
        read.memData = event.memory->data;
    }
    // The names are derived from the copied numbers, so this has to follow the copying above.
    if (read.hasTrigger)
        read.triggerName = triggerToString(read.triggerId);
    if (read.hasState)
        read.stateName = tagStateToString(read.state);
    return read;
}

} // namespace

// The base class is initialised first, so it can still ask the handler for type and name before
// the move empties the parameter. The watch keeps a reference to *m_handler, which is why
// m_handler must stay declared before m_heartbeatWatch.
QkivKivReader::QkivKivReader(std::unique_ptr<QkivProtocolHandlerKIV> handler)
    : QkivReaderInterface(handler->deviceType(), handler->deviceName())
    , QkivTraceModule("QkivKivReader")
    , m_handler(std::move(handler))
    , m_heartbeatWatch(*m_handler)
{
    connectInterrupts();
    // Not final: heartBeatSlot() or the next answered request puts the reader back online.
    connect(&m_heartbeatWatch, &QkivHeartbeatWatch::overdue, this, [this] { updateState(STATE_NOT_RESPONDING); });
    // A reader that has sent nothing at all for as long would hold each call for a whole time-out.
    connect(&m_heartbeatWatch, &QkivHeartbeatWatch::stillOverdue, this,
            [this](qint64 overdueMs) { m_handler->goQuietIfUnheardFor(overdueMs); });
    // Unlike the two signals above, this one gives the connection up.
    connect(&m_heartbeatWatch, &QkivHeartbeatWatch::expired, this, [this] {
        warning("The heartbeat of " + readerId() + " has stopped");
        loseConnection();
    });
}

// Every connection names this object as the receiver, which is what lets releaseDevice() cut them
// all with one disconnect(). They have Qt's default type, so a signal emitted in another thread
// runs its slot in the thread this reader lives in.
void QkivKivReader::connectInterrupts()
{
    using Handler = QkivProtocolHandlerKIV;
    const Handler* handler = m_handler.get();
    connect(handler, &Handler::deviceLost, this, &QkivKivReader::loseConnection);
    connect(handler, &Handler::heartBeat, this, &QkivKivReader::heartBeatSlot);
    connect(handler, &Handler::tagEvent, this, &QkivKivReader::cyclicInventorySlot);
    connect(handler, &Handler::stateChanged, this, &QkivKivReader::followReaderState);
    connect(handler, &Handler::statusRegisterChanged, this, &QkivKivReader::updateStatusRegister);
    connect(handler, &Handler::gpioChanged, this, &QkivKivReader::updateGpioValues);
    connect(handler, &Handler::notification, this, &QkivKivReader::notificationSlot);
    connect(handler, &Handler::applicationInterrupt, this, &QkivKivReader::applicationInterruptSlot);
}

void QkivKivReader::releaseDevice()
{
    // The watch stops first, so that the silence of a closing link is not reported as a lost
    // heartbeat. The signals are cut before close(), so that nothing emitted while closing comes
    // back into the slots of this object.
    m_heartbeatWatch.stop();
    m_handler->disconnect(this);
    m_handler->close();
}

Result QkivKivReader::initDevice()
{
    // A reader that is still starting may miss one of these and answer the next.
    m_attaching = true;
    // Clears the flag on every way out, the early returns included. If it stayed set, request()
    // would never again fail fast on a quiet reader.
    const auto attached = qScopeGuard([this] { m_attaching = false; });
    // Only the identity and, with the firmware running, the heartbeat are required. The other
    // steps may fail without ending the attachment.
    if (const Result result = readIdentity(); result != RES_OK)
        return result;
    readCondition();
    if (currentSystem() == SYSTEM_FIRMWARE) {
        // A reader whose link was lost mid-scan goes on transmitting; no window would show that.
        if (currentAction() != ACTION_IDLE)
            stopCyclicInventory();
        // Older firmware refuses some of this, and is of use all the same.
        if (quint32 levels = 0; getGPIO(levels) == RES_OK)
            updateGpioValues(levels);
        // Comes before readSettings(), so that the settings are read with the antenna count known;
        // hasNoAntennaChoice() depends on it.
        readAntennaCount();
        if (const Result result = setHeartBeat(true, DefaultHeartbeatMs); result != RES_OK)
            return result;
        readSettings();
    }
    // Several results above are ignored, so a link lost during one of those steps shows only here.
    return isOffline() ? RES_DEVICE_REMOVED : RES_OK;
}

Result QkivKivReader::readIdentity()
{
    // Collected in a local and published once by updateIdentity(), so a failure halfway leaves the
    // identity known so far untouched.
    Identity identity;
    const std::pair<Command, quint32*> words[] = {
        {Command::GetSerialNumber, &identity.serialNumber},
        {Command::GetReaderType, &identity.readerType},
        {Command::GetHardwareRevision, &identity.hardwareRevision},
        {Command::GetSoftwareRevision, &identity.softwareRevision},
        {Command::GetBootloaderRevision, &identity.bootloaderRevision},
    };
    // The words are fetched in the order of the table, and the first failure ends the attempt with
    // its result.
    for (const auto& [command, word] : words) {
        if (const Result result = fetch(command, *word); result != RES_OK)
            return result;
    }
    bool runsFirmware = false;
    if (const Result result = fetch(Command::GetSystem, runsFirmware); result != RES_OK)
        return result;
    identity.system = runsFirmware ? SYSTEM_FIRMWARE : SYSTEM_BOOTLOADER;
    // The result is not looked at: a reader that does not tell its build is accepted all the same.
    fetch(Command::GetBuildInfo, identity.buildDate, identity.buildTime, identity.buildRevision);
    updateIdentity(identity);
    return RES_OK;
}

// The four questions are independent of each other. One that fails leaves its value as it was and
// does not keep the next from being asked.
void QkivKivReader::readCondition()
{
    if (Kiv::ReaderState state{}; fetch(Command::GetState, state) == RES_OK)
        followReaderState(state);
    if (quint64 statusRegister = 0; fetch(Command::GetStatusRegister, statusRegister) == RES_OK)
        updateStatusRegister(statusRegister);
    if (QString name; fetch(Command::GetName, name) == RES_OK)
        updateReaderName(name);
    if (QString location; fetch(Command::GetLocation, location) == RES_OK)
        updateReaderLocation(location);
}

void QkivKivReader::readAntennaCount()
{
    uchar count = 1;
    fetch(Command::GetAntennaCount, count);
    // A reader that answers 0 is taken to have one antenna; an answer of 4 stays 4. The check for
    // being offline matters because the initial 1 is then no answer at all: without it, losing the
    // link here would turn a reader with four antennas into one with a single antenna.
    if (!isOffline() && updateAntennaCount(std::max<int>(count, 1)))
        notify(&QkivReaderInterface::signatureChanged);
}

Result QkivKivReader::setHeartBeat(bool on, ushort intervalMs)
{
    // The reader is told first, and the watch follows only if it agreed. Otherwise the watch would
    // wait for beats that were never switched on, or stop while they are still supervised.
    const Result result = send(Command::SetHeartbeat, on, intervalMs);
    if (result != RES_OK)
        return result;
    // Also restarts a running watch with the new limits. With 1000 ms and a multiplier of 3, it
    // checks every 250 ms, reports beats as overdue after more than 2000 ms of silence, and gives
    // the reader up after more than 3000 ms.
    if (on)
        m_heartbeatWatch.start(intervalMs, _heartBeatMultiplier);
    else
        m_heartbeatWatch.stop();
    return RES_OK;
}

// The way to the reader for everything that send() and fetch() do. It first turns away calls that
// cannot succeed or would only wait, then does the exchange and lets the state follow the outcome.
// The caller gets the reply's own result, even where the state is told RES_OK because the reader
// answered with a refusal.
QkivReply QkivKivReader::request(Command command, const QByteArray& payload)
{
    if (isOffline())
        return {RES_DEVICE_REMOVED, {}, {}};
    // Each call on a reader that has stopped answering would hold its caller for a whole time-out.
    // Only a reader with a heartbeat sends by itself, and so ends the quiet without being asked.
    if (!m_attaching && m_heartbeatWatch.isRunning() && m_handler->hasGoneQuiet()) {
        // The link may be gone before the event loop has told the reader's state.
        const Result result = m_handler->deviceRemoved() ? RES_DEVICE_REMOVED : RES_NO_RESPONSE;
        // Failing fast moves the state just as a real exchange would, so a removed link shows as
        // offline even if deviceLost has not been delivered yet.
        followResult(result);
        return {result, {}, {}};
    }
    QkivReply reply = m_handler->request(command, payload);
    followResult(reply.status ? RES_OK : reply.result); // a refusal is a sign of life too
    return reply;
}

// RES_ERROR leaves the state alone, since it says nothing certain about the link.
void QkivKivReader::followResult(Result result)
{
    switch (result) {
    case RES_OK:
        return updateState(STATE_ONLINE);
    case RES_DEVICE_REMOVED:
        return updateState(STATE_OFFLINE);
    case RES_NO_RESPONSE:
        return updateState(STATE_NOT_RESPONDING);
    case RES_ERROR:
        return;
    }
}

// Being offline takes precedence over a bad argument, so a caller without a link gets the same
// result whatever it passed. The state is not touched, because nothing was sent.
Result QkivKivReader::invalidArgument() const
{
    return isOffline() ? RES_DEVICE_REMOVED : RES_ERROR;
}

Result QkivKivReader::writeText(Command command, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The limit counts encoded bytes, not characters: 127 letters of two bytes each make 254 and
    // pass, 128 make 256 and are turned down.
    if (bytes.size() > MaxTextBytes)
        return invalidArgument();
    return send(command, QkivByteWriter().blob(bytes).bytes());
}

Result QkivKivReader::setReaderName(const QString& name)
{
    const Result result = writeText(Command::SetName, name);
    // The name known here changes only once the reader has accepted it, so the two do not drift
    // apart after a failure.
    if (result == RES_OK)
        updateReaderName(name);
    return result;
}

Result QkivKivReader::setReaderLocation(const QString& location)
{
    const Result result = writeText(Command::SetLocation, location);
    if (result == RES_OK)
        updateReaderLocation(location);
    return result;
}

Result QkivKivReader::getParam(ushort address, QByteArray& value)
{
    const QkivReply reply = request(Command::GetParameter, pack(address));
    if (!reply.ok())
        return reply.result;
    QkivByteReader in(reply.payload);
    const ushort answeredAddress = in.u16();
    const QByteArray answer = in.blob();
    // The reply repeats the address it is for. One for another address is an error, and the
    // caller's value stays as it was.
    if (!in.complete() || answeredAddress != address)
        return RES_ERROR;
    value = answer;
    return RES_OK;
}

Result QkivKivReader::setParam(ushort address, const QByteArray& value)
{
    QkivByteWriter out;
    out.u16(address).blob(value);
    return out.ok() ? send(Command::SetParameter, out.bytes()) : invalidArgument();
}

Result QkivKivReader::saveSettingsPermanent()
{
    return send(Command::SaveSettings);
}

Result QkivKivReader::restoreFactorySettings()
{
    const Result result = send(Command::RestoreFactorySettings);
    // Sets the heartbeat anew, so that reader and watch agree on the interval whatever the restore
    // did to it. An interval chosen earlier gives way to the default. The result returned is that
    // of the restore alone.
    if (result == RES_OK)
        setHeartBeat(true, DefaultHeartbeatMs);
    return result;
}

Result QkivKivReader::activateNotification(uchar id)
{
    return send(Command::ActivateNotification, id);
}

Result QkivKivReader::deactivateNotification(uchar id)
{
    return send(Command::DeactivateNotification, id);
}

Result QkivKivReader::switchCommInterface(uchar interfaceId)
{
    return send(Command::SetHostInterface, interfaceId);
}

Result QkivKivReader::switchCommBaudrate(quint32 baudrate)
{
    // The rate travels as a 24-bit number, so a larger one is turned down before anything is sent.
    if (baudrate > QkivPayload::MaxU24)
        return invalidArgument();
    return send(Command::SetBaudRate, QkivByteWriter().u24(baudrate).bytes());
}

Result QkivKivReader::reboot()
{
    return restart(Command::Reboot);
}

Result QkivKivReader::switchSystem()
{
    return restart(Command::SwitchSystem);
}

// Uses post() and not request(), so the check for a quiet reader does not apply: one that has
// stopped answering can still be told to restart. Success leads to STATE_RESTARTING, where
// followResult() would have said online.
Result QkivKivReader::restart(Command command)
{
    const Result result = isOffline() ? RES_DEVICE_REMOVED : m_handler->post(command);
    if (result == RES_OK)
        updateState(STATE_RESTARTING);
    else
        followResult(result);
    return result;
}

// Also bypasses request() and its check for a quiet reader. The result goes to followResult() as
// it is, so RES_ERROR leaves the state unchanged here.
Result QkivKivReader::bootloader(QByteArray& reply, const QByteArray& command)
{
    const Result result = isOffline() ? RES_DEVICE_REMOVED : m_handler->bootloader(reply, command);
    followResult(result);
    return result;
}

Result QkivKivReader::startCyclicInventory(quint32 timeMs)
{
    // Without a time limit the command goes out with no payload at all, not with a zero; 5000 is
    // sent as a 32-bit field.
    const Result result = timeMs == 0 ? send(Command::StartInventory) : send(Command::StartInventory, timeMs);
    if (result == RES_OK) {
        // Has to be a named variable: a temporary would end with this statement, before the two
        // announcements below.
        const auto alive = keepAlive();
        updateAction(ACTION_SCANNING);
        notify(&QkivReaderInterface::inventoryStarted);
    }
    return result;
}

Result QkivKivReader::stopCyclicInventory()
{
    const Result result = send(Command::StopInventory);
    if (result == RES_OK) {
        const auto alive = keepAlive();
        updateAction(ACTION_IDLE);
        notify(&QkivReaderInterface::inventoryStoped);
    }
    return result;
}

Result QkivKivReader::getAttenuation(ushort& max, ushort& current)
{
    // The order of the arguments is the order of the fields in the payload. Swapping two of the
    // same type would still compile and mix up the values.
    return fetch(Command::GetAttenuation, max, current);
}

// One exchange carries both numbers and the other one is dropped here, so a caller that needs both
// saves a request with getAttenuation().
Result QkivKivReader::getMaxAttenuation(ushort& max)
{
    ushort current = 0;
    return getAttenuation(max, current);
}

Result QkivKivReader::getCurrentAttenuation(ushort& current)
{
    ushort max = 0;
    return getAttenuation(max, current);
}

Result QkivKivReader::setAttenuation(ushort steps)
{
    return send(Command::SetAttenuation, steps);
}

Result QkivKivReader::getSensitivity(short& max, short& min, short& current)
{
    return fetch(Command::GetSensitivity, max, min, current);
}

Result QkivKivReader::getCurrentSensitivity(short& current)
{
    short max = 0;
    short min = 0;
    return getSensitivity(max, min, current);
}

Result QkivKivReader::setSensitivity(short wanted, short& set)
{
    // The reader answers with the sensitivity it has set, which is what the caller gets back in
    // `set`; it need not equal the wanted one.
    return unpackReply(request(Command::SetSensitivity, pack(wanted)), set);
}

Result QkivKivReader::getFrequency(uchar& mode, uchar& maxCount, QList<uint>& frequenciesKHz)
{
    const QkivReply reply = request(Command::GetFrequencies);
    if (!reply.ok())
        return reply.result;
    QkivByteReader in(reply.payload);
    const uchar answeredMode = in.u8();
    const uchar answeredMaxCount = in.u8();
    QList<uint> answer;
    // A count byte and then three bytes for each frequency: with two of them, the whole payload is
    // 1 + 1 + 1 + 6 = 9 bytes.
    for (int count = in.u8(); count > 0; --count)
        answer << in.u24();
    if (!in.complete())
        return RES_ERROR;
    // The caller's variables are written only after the whole reply has proved complete, so a
    // failure leaves all three as they were.
    mode = answeredMode;
    maxCount = answeredMaxCount;
    frequenciesKHz = answer;
    return RES_OK;
}

Result QkivKivReader::setFrequency(uchar mode, const QList<uint>& frequenciesKHz)
{
    // The number of entries goes into a single byte below, so the length is checked before it is
    // narrowed.
    if (frequenciesKHz.size() > QkivPayload::MaxListSize)
        return invalidArgument();
    QkivByteWriter out;
    out.u8(mode).u8(frequenciesKHz.size());
    for (const uint frequency : frequenciesKHz) {
        // One frequency beyond 24 bits turns down the whole list; nothing has been sent at this
        // point.
        if (frequency > QkivPayload::MaxU24)
            return invalidArgument();
        out.u24(frequency);
    }
    return send(Command::SetFrequencies, out.bytes());
}

Result QkivKivReader::frequencyOffset(qint32& offset)
{
    QByteArray value;
    if (const Result result = getParam(FrequencyOffsetParameter, value); result != RES_OK)
        return result;
    QkivByteReader in(value);
    // Read as signed, since the correction can go either way: the 24-bit value 0xFFFFFB gives -5.
    const qint32 answer = in.s24();
    if (!in.complete())
        return RES_ERROR;
    offset = answer;
    return RES_OK;
}

Result QkivKivReader::setFrequencyOffset(qint32 offset)
{
    return setParam(FrequencyOffsetParameter, QkivByteWriter().u24(offset).bytes());
}

Result QkivKivReader::rssiEnabled(bool& on)
{
    const Result result = readParameter(SendRssiParameter, on);
    if (result == RES_OK)
        announceRssiEnabled(on);
    return result;
}

Result QkivKivReader::setRssiEnabled(bool on)
{
    const Result result = writeParameter(SendRssiParameter, on);
    if (result == RES_OK)
        announceRssiEnabled(on);
    return result;
}

Result QkivKivReader::getLbtParams(ushort& listenTime, ushort& idleTime, ushort& maxAllocationTime,
                                   short& rssiThreshold)
{
    return fetch(Command::GetListenBeforeTalk, listenTime, idleTime, maxAllocationTime, rssiThreshold);
}

Result QkivKivReader::setLbtParams(ushort listenTime, ushort idleTime, ushort maxAllocationTime, short rssiThreshold)
{
    return send(Command::SetListenBeforeTalk, listenTime, idleTime, maxAllocationTime, rssiThreshold);
}

Result QkivKivReader::setAntennaPower(bool on)
{
    return send(Command::SetAntennaPower, on);
}

Result QkivKivReader::getAntennaSequence(AntennaSequence& sequence)
{
    // With a single antenna the reader is not asked: the call succeeds and leaves `sequence` as
    // the caller passed it. Offline, this shortcut is not taken, and request() reports the lost
    // link.
    if (hasNoAntennaChoice())
        return RES_OK;
    const QkivReply reply = request(Command::GetAntennaSequence);
    if (!reply.ok())
        return reply.result;
    QkivByteReader in(reply.payload);
    AntennaSequence answer;
    // Each entry is one byte for the antenna and four for its time, so two entries make a payload
    // of 1 + 2 * 5 = 11 bytes.
    for (int count = in.u8(); count > 0; --count) {
        const uchar antenna = in.u8();
        answer.append({antenna, in.u32()});
    }
    if (!in.complete())
        return RES_ERROR;
    sequence = answer;
    return RES_OK;
}

Result QkivKivReader::setAntennaSequence(const AntennaSequence& sequence)
{
    // Success here means there was nothing to choose; the sequence is not sent.
    if (hasNoAntennaChoice())
        return RES_OK;
    if (sequence.size() > QkivPayload::MaxListSize)
        return invalidArgument();
    QkivByteWriter out;
    out.u8(sequence.size());
    for (const auto& [antenna, timeMs] : sequence)
        out.u8(antenna).u32(timeMs);
    return send(Command::SetAntennaSequence, out.bytes());
}

Result QkivKivReader::setWorkingAntenna(uchar antenna)
{
    return hasNoAntennaChoice() ? RES_OK : send(Command::SetWorkingAntenna, antenna);
}

Result QkivKivReader::getGPIOCaps(quint32& mask, quint32& output, quint32& input)
{
    return fetch(Command::GetGpioCaps, mask, output, input);
}

Result QkivKivReader::getGPIODirection(quint32& direction)
{
    return fetch(Command::GetGpioDirection, direction);
}

Result QkivKivReader::setGPIODirection(quint32 direction)
{
    return send(Command::SetGpioDirection, direction);
}

Result QkivKivReader::getGPIO(quint32& levels)
{
    return fetch(Command::GetGpio, levels);
}

Result QkivKivReader::setGPIO(quint32 mask)
{
    return send(Command::SetGpio, mask);
}

Result QkivKivReader::clearGPIO(quint32 mask)
{
    return send(Command::ClearGpio, mask);
}

QkivReply QkivKivReader::requestForTag(Command command, const QString& tagId, const QByteArray& arguments,
                                       const QByteArray& prefix)
{
    bool isHex = false;
    QkivByteWriter out;
    // The order is fixed: prefix, tag id, arguments. stringToBytes() sets isHex on the way, so the
    // check has to come after this line.
    out.raw(prefix).blob(stringToBytes(tagId, &isHex)).raw(arguments);
    if (!isHex || !out.ok())
        return {invalidArgument(), {}, {}};
    return request(command, out.bytes());
}

// The password is only checked here, not added: the caller has already packed it into the
// arguments, as readTagOnce() does. A wrong size is refused before anything is sent.
QkivReply QkivKivReader::requestWithPassword(Command command, const QString& tagId, const QByteArray& password,
                                             const QByteArray& arguments, const QByteArray& prefix)
{
    if (password.size() != Kiv::PasswordSize)
        return {invalidArgument(), {}, {}};
    return requestForTag(command, tagId, arguments, prefix);
}

TMIResult QkivKivReader::readTagOnce(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                     uchar count, QByteArray& data)
{
    const QkivReply reply =
        requestWithPassword(Command::ReadTag, tagId, password, pack(bank, address, password, count));
    // The caller's data changes only on success.
    if (reply.ok())
        data = reply.payload;
    return reply.tagResult();
}

TMIResult QkivKivReader::writeTagOnce(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                      const QByteArray& data)
{
    return requestWithPassword(Command::WriteTag, tagId, password, pack(bank, address, password, data)).tagResult();
}

bool QkivKivReader::filterTagRead(TagReadEvent&)
{
    return true;
}

QVariant QkivKivReader::decodeNotification(uchar, const QByteArray&) const
{
    return {};
}

void QkivKivReader::handleApplicationInterrupt(const QByteArray&) {}

// Serves both the state asked for in readCondition() and the one the reader reports by itself. A
// value not listed here leaves the action unchanged.
void QkivKivReader::followReaderState(Kiv::ReaderState state)
{
    switch (state) {
    case Kiv::ReaderState::Idle:
        return updateAction(ACTION_IDLE);
    case Kiv::ReaderState::Scanning:
        return updateAction(ACTION_SCANNING);
    case Kiv::ReaderState::Waiting:
        return updateAction(ACTION_WAITING);
    }
}

int QkivKivReader::rssiChannelCount() const
{
    // Zero stands for not asked yet. Once a count is found it is kept for the life of the object,
    // so the channels of a class must not change.
    if (m_rssiChannelCount == 0) {
        QStringList names;
        QList<qint32> minima;
        QList<qint32> maxima;
        QStringList units;
        getRSSIChannels(names, minima, maxima, units);
        m_rssiChannelCount = names.size();
    }
    return m_rssiChannelCount;
}

void QkivKivReader::heartBeatSlot()
{
    // Only a reader that was not responding comes back this way. A beat that arrives while the
    // state is restarting or offline does not turn it online.
    if (currentState() == STATE_NOT_RESPONDING)
        updateState(STATE_ONLINE);
    notify(&QkivReaderInterface::heartBeat);
}

void QkivKivReader::cyclicInventorySlot(const TagEvent& event)
{
    TagReadEvent read = toTagRead(event);
    // The check for an empty record is needed besides the comparison of sizes: if the class named
    // no channels, 0 would equal 0 and rssiPercent() would be called without the one channel it
    // may count on.
    if (event.rssi && !event.rssi->isEmpty() && event.rssi->size() == rssiChannelCount()) {
        read.hasRSSI = true;
        // The percentage goes in front of the raw channel bytes as one more byte. With two
        // channels and a computed 130, the result is three bytes: 100, then the two as received.
        read.rssi = static_cast<char>(qBound(0, rssiPercent(*event.rssi), 100)) + *event.rssi;
    }
    const auto alive = keepAlive();
    // The filter comes after the RSSI has been filled in, so it sees the complete read, and before
    // the announcement, so it can still change it or hold it back.
    if (filterTagRead(read))
        announceRead(read);
}

void QkivKivReader::notificationSlot(uchar id, const QByteArray& value)
{
    if (const QVariant decoded = decodeNotification(id, value); decoded.isValid())
        notify(&QkivReaderInterface::notification, id, decoded);
}

void QkivKivReader::applicationInterruptSlot(const QByteArray& data)
{
    // Held until the subclass's handler has returned.
    const auto alive = keepAlive();
    handleApplicationInterrupt(data);
}
