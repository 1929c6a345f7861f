#include "QkivProtocolHandlerKIV.h"

#include "QkivByteReader.h"

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace QkivGlobal;
using Kiv::Command;
using Kiv::Status;

namespace {

constexpr int FrameTraceLevel = 7;
constexpr uint BootloaderTimeOutFactor = 5;
constexpr qint64 PendingTimeOutFactor = 30; // a reader that is pending for ever must not hang the program
constexpr quint32 SequenceCount = 0xFFFF;   // 0 belongs to the interrupts
constexpr int NoRequest = 0;

// Seconds of the fastest reader's output. Then a device that can wait is no longer read, and one
// that cannot loses what comes.
constexpr size_t MaxQueuedInterrupts = 250'000;
// A device that can wait is read on while a reply is awaited, which may come behind many reads.
// It also finishes the chunk that it has read.
constexpr size_t MaxQueuedWhileAwaiting = 4 * MaxQueuedInterrupts;
// Changes of state, levels, notifications and what applications send are few, and are kept beyond
// the bound: a lost one would show a scan that has ended as running, or lose data without a count.
// A heartbeat has done its work when it arrives.
constexpr size_t MaxQueuedBeyondBound = 10'000;
// A run of drops is over once the queue has shrunk to this share of its bound. Else a reader that
// stays faster than the receiving thread would begin a run, and trace two errors, at nearly every
// interrupt that finds room.
constexpr size_t DropRunEndDivisor = 2;
// A backlog is worked off in slices, so that the window stays alive meanwhile.
constexpr int DeliverySliceMs = 5;
// Reading the clock costs as much as a tenth of a read.
constexpr size_t InterruptsBetweenLooks = 8;
constexpr size_t TakenAtOnce = 256;

/// What ties a reply to its request.
int messageId(const QkivFrame& frame)
{
    return static_cast<int>(static_cast<quint32>(frame.command) << 16 | frame.sequence);
}

} // namespace

TMIResult QkivReply::tagResult() const
{
    switch (status.value_or(Status::Ok)) {
    case Status::TagNotInRange:
        return TMI_TAG_NOT_IN_RANGE;
    case Status::MemoryOverrun:
        return TMI_MEMORY_OVERRUN;
    case Status::MemoryLocked:
        return TMI_MEMORY_LOCKED;
    case Status::InsufficientPower:
        return TMI_INSUFFICIENT_POWER;
    case Status::WrongPassword:
        return TMI_WRONG_PASSWORD;
    default:
        return toTagResult(result);
    }
}

QkivProtocolHandlerKIV::QkivProtocolHandlerKIV(QIODevice* device, DeviceType type, QObject* parent)
    : QkivProtocolHandler(device, type, parent)
{
    qRegisterMetaType<TagEvent>();
    m_clock.start();
    setInitialized();
}

QkivProtocolHandlerKIV::~QkivProtocolHandlerKIV()
{
    close();
    // Closing has woken a request that another thread waits on; let it leave.
    const QMutexLocker lock(&m_exchangeMutex);
}

QkivReply QkivProtocolHandlerKIV::request(Command command, const QByteArray& payload)
{
    return exchange(command, payload, timeOut());
}

Result QkivProtocolHandlerKIV::post(Command command)
{
    if (deviceRemoved())
        return RES_DEVICE_REMOVED;
    return send(nextRequest(command, {}).encode()) ? RES_OK : RES_ERROR;
}

Result QkivProtocolHandlerKIV::bootloader(QByteArray& reply, const QByteArray& data)
{
    const QkivReply answer = exchange(Command::Bootloader, data, BootloaderTimeOutFactor * timeOut());
    if (!answer.ok())
        return answer.result;
    if (answer.payload.isEmpty())
        return RES_ERROR;
    reply = answer.payload;
    return RES_OK;
}

qint64 QkivProtocolHandlerKIV::msSinceHeartbeat() const
{
    const qint64 last = m_lastHeartbeatMs;
    return m_clock.elapsed() - last;
}

bool QkivProtocolHandlerKIV::hasGoneQuiet() const
{
    return m_quietSince == m_arrivals;
}

void QkivProtocolHandlerKIV::goQuietIfUnheardFor(qint64 ms)
{
    // Taken before the time: whatever arrives after this, the quiet ends with it.
    const quint64 arrivals = m_arrivals;
    if (m_clock.elapsed() - m_lastArrivalMs > ms)
        m_quietSince = arrivals;
}

QkivReply QkivProtocolHandlerKIV::exchange(Command command, const QByteArray& payload, uint timeOutMs)
{
    const QkivFrame frame = nextRequest(command, payload);
    const QByteArray bytes = frame.encode();
    const int id = messageId(frame);

    const QMutexLocker lock(&m_exchangeMutex);
    replies().clearMessage(id);
    m_awaitedId = id;
    const quint64 arrivalsBefore = m_arrivals;
    QkivReply reply;
    if (!bytes.isEmpty() && send(bytes))
        reply = awaitReply(id, timeOutMs);
    m_awaitedId = NoRequest;
    if (reply.result == RES_NO_RESPONSE)
        m_quietSince = arrivalsBefore;

    if (!reply.status && deviceRemoved())
        reply.result = RES_DEVICE_REMOVED;
    return reply;
}

QkivReply QkivProtocolHandlerKIV::awaitReply(int id, uint timeOutMs)
{
    const QDeadlineTimer limit(PendingTimeOutFactor * timeOutMs);
    do {
        bool answered = false;
        QkivByteReader message(replies().waitForMessage(id, timeOutMs, &answered));
        if (!answered)
            break;
        const auto status = static_cast<Status>(message.u8());
        if (status != Status::Pending)
            return {status == Status::Ok ? RES_OK : RES_ERROR, status, message.rest()};
    } while (!limit.hasExpired());
    return {RES_NO_RESPONSE, std::nullopt, {}};
}

QkivFrame QkivProtocolHandlerKIV::nextRequest(Command command, const QByteArray& payload)
{
    const QkivFrame frame{command, static_cast<quint16>(m_requestCount++ % SequenceCount + 1), Status::Ok, payload};
    trc(FrameTraceLevel, [&] { return "Request " + frame.toTraceText(); });
    return frame;
}

void QkivProtocolHandlerKIV::computeData(const QByteArray& received)
{
    // Even a garbled frame shows that the reader is there.
    m_lastArrivalMs = m_clock.elapsed();
    ++m_arrivals;
    for (const QkivFrame& frame : m_parser.feed(received)) {
        // A request in the interrupt group is answered like any other: only the status tells its
        // reply from an interrupt.
        const bool isInterrupt = Kiv::groupOf(frame.command) == Kiv::Group::Interrupts && frame.status == Status::Ok;
        trc(FrameTraceLevel, [&] { return (isInterrupt ? "Interrupt " : "Reply ") + frame.toTraceText(); });
        if (isInterrupt)
            queueInterrupt(frame);
        else
            takeReply(frame);
    }
}

// The raw bytes may hold tag passwords; the frames are traced one by one without them.
QString QkivProtocolHandlerKIV::describeReceived(const QByteArray& received) const
{
    return QString("%1 bytes").arg(received.size());
}

void QkivProtocolHandlerKIV::takeReply(const QkivFrame& frame)
{
    const int id = messageId(frame);
    if (id == NoRequest || id != m_awaitedId) {
        if (isTracing())
            warning(QString("Dropped the reply to request %1, which nobody waits for").arg(frame.sequence));
        return;
    }
    if (frame.status == Status::Ok &&
        (frame.command == Command::StartInventory || frame.command == Command::StopInventory))
        ++m_inventoryCommands;
    replies().enqueMessage(id, static_cast<char>(frame.status) + frame.payload);
}

void QkivProtocolHandlerKIV::queueInterrupt(const QkivFrame& frame)
{
    if (frame.command == Command::HeartbeatInterrupt)
        m_lastHeartbeatMs = m_clock.elapsed();

    QMutexLocker lock(&m_interruptMutex);
    const size_t limit = deviceCanWait() ? MaxQueuedWhileAwaiting : MaxQueuedInterrupts;
    const bool mayBeLost = frame.command == Command::TagEventInterrupt || frame.command == Command::HeartbeatInterrupt;
    const size_t bound = limit + (mayBeLost ? 0 : MaxQueuedBeyondBound);
    if (m_interrupts.size() >= bound) {
        lock.unlock();
        drop(frame, bound);
        return;
    }
    if (m_droppedNow > 0 && m_interrupts.size() <= limit / DropRunEndDivisor) {
        // Before this interrupt can be delivered, so that the trace tells what went first.
        lock.unlock();
        reportDropped();
        lock.relock();
    }
    m_interrupts.push_back({frame.command, frame.payload, m_inventoryCommands});
    scheduleDelivery();
}

bool QkivProtocolHandlerKIV::mayReadMore()
{
    const QMutexLocker lock(&m_interruptMutex);
    if (m_interrupts.size() < MaxQueuedInterrupts || m_awaitedId != NoRequest)
        return true;
    // What the reader sends now waits unread, its heartbeats too: it is not the reader that is silent.
    m_lastHeartbeatMs = m_clock.elapsed();
    m_lastArrivalMs = m_clock.elapsed();
    return false;
}

// Whatever the trace level, as an error: a lost read is a wrong count on the screen.
void QkivProtocolHandlerKIV::drop(const QkivFrame& frame, size_t waiting)
{
    const bool isRead = frame.command == Command::TagEventInterrupt;
    if (isRead)
        ++m_droppedReads;
    if (m_droppedNow++ == 0)
        errorAtAnyLevel(QString("Dropping interrupts: %1 are waiting to be handled").arg(waiting));
    m_droppedReadsNow += isRead ? 1 : 0;
}

void QkivProtocolHandlerKIV::reportDropped()
{
    errorAtAnyLevel(QString("Dropped %1 interrupts, %2 of them tag reads, while too many were waiting")
                        .arg(std::exchange(m_droppedNow, 0))
                        .arg(std::exchange(m_droppedReadsNow, 0)));
}

// A device that is lost or closed during a run of drops sends nothing more that would end it.
void QkivProtocolHandlerKIV::readingEnded()
{
    if (m_droppedNow > 0)
        reportDropped();
}

// Called with m_interruptMutex held.
void QkivProtocolHandlerKIV::scheduleDelivery()
{
    if (std::exchange(m_deliveryScheduled, true))
        return;
    const auto deliver = [this] { deliverInterrupts(QDeadlineTimer(DeliverySliceMs, Qt::PreciseTimer)); };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

void QkivProtocolHandlerKIV::deliverPending()
{
    deliverInterrupts(QDeadlineTimer::Forever);
}

void QkivProtocolHandlerKIV::deliverArrived()
{
    size_t arrived = m_taken.size();
    {
        const QMutexLocker lock(&m_interruptMutex);
        arrived += m_interrupts.size();
    }
    if (arrived > 0)
        deliverInterrupts(QDeadlineTimer::Forever, arrived);
}

// Before an interrupt is emitted, a delivery is scheduled whenever another one is waiting, so that
// the rest also arrives while a slot runs an event loop of its own.
bool QkivProtocolHandlerKIV::takeInterrupts()
{
    const QMutexLocker lock(&m_interruptMutex);
    if (isClosed()) {
        m_interrupts.clear();
        m_taken.clear();
        return false;
    }
    const size_t taken = std::min(m_interrupts.size(), TakenAtOnce - std::min(m_taken.size(), TakenAtOnce));
    std::move(m_interrupts.begin(), m_interrupts.begin() + std::ptrdiff_t(taken), std::back_inserter(m_taken));
    m_interrupts.erase(m_interrupts.begin(), m_interrupts.begin() + std::ptrdiff_t(taken));
    if (m_taken.size() + m_interrupts.size() > 1)
        scheduleDelivery();
    return !m_taken.empty();
}

void QkivProtocolHandlerKIV::deliverInterrupts(QDeadlineTimer deadline, size_t most)
{
    const QPointer<QkivProtocolHandlerKIV> alive(this);
    {
        const QMutexLocker lock(&m_interruptMutex);
        m_deliveryScheduled = false;
    }
    // Also when interrupts are left from an earlier delivery: this one has used up the schedule.
    if (!takeInterrupts())
        return;
    size_t delivered = 0;
    do {
        if ((m_taken.empty() || isClosed()) && !takeInterrupts())
            return;
        const Interrupt interrupt = std::move(m_taken.front());
        m_taken.pop_front();
        emitInterrupt(interrupt);
    } while (alive && --most > 0 && (++delivered % InterruptsBetweenLooks != 0 || !deadline.hasExpired()));
}

void QkivProtocolHandlerKIV::emitInterrupt(const Interrupt& interrupt)
{
    QkivByteReader reader(interrupt.payload);
    switch (interrupt.kind) {
    case Command::HeartbeatInterrupt:
        return emit heartBeat();
    case Command::TagEventInterrupt:
        if (const std::optional<TagEvent> event = decodeTagEvent(interrupt.payload))
            return emit tagEvent(*event);
        break;
    case Command::StateInterrupt:
        if (interrupt.inventoryCommandsBefore != m_inventoryCommands)
            return;
        if (const auto state = Kiv::ReaderState{reader.u8()}; reader.complete() && state <= Kiv::ReaderState::Waiting)
            return emit stateChanged(state);
        break;
    case Command::StatusRegisterInterrupt:
        if (const quint64 statusRegister = reader.u64(); reader.complete())
            return emit statusRegisterChanged(statusRegister);
        break;
    case Command::GpioInterrupt:
        if (const quint32 levels = reader.u32(); reader.complete())
            return emit gpioChanged(levels);
        break;
    case Command::NotificationInterrupt:
        if (const quint8 id = reader.u8(); reader.ok())
            return emit notification(id, reader.rest());
        break;
    case Command::ApplicationInterrupt:
        return emit applicationInterrupt(interrupt.payload);
    default:
        break;
    }
    if (isTracing())
        warning(QString::asprintf("Dropped an unknown or malformed interrupt %04x", static_cast<uint>(interrupt.kind)));
}
