/*
 * Runs an inventory from a timer. Each pulse earns reads for the time that has passed and spends
 * them in step(), which walks the tags in rounds; the hopper sets a round's antenna and frequency,
 * the radio feature turns them into conditions, and tags with a margin that wants() accepts are
 * reported. It ends when the host stops it, when its duration is over or after a SendAndStop read.
 */
#include "InventoryFeature.h"

#include "NotificationFeature.h"
#include "QkivParameters.h"
#include "RadioFeature.h"
#include "TagReporter.h"

#include <utility>

namespace Sim {
namespace {

constexpr int PulseMs = 2;
constexpr double MsPerSecond = 1000;
constexpr double MaxCatchUpSeconds = 0.25;
constexpr int MaxReadsPerPulse = 2000; // so that requests are served in between

constexpr quint8 FastSingleTagMode = 1;
constexpr quint8 StandardSingleTagMode = 4;

QByteArray stateByte(Kiv::ReaderState state)
{
    return QkivByteWriter().u8(static_cast<quint8>(state)).bytes();
}

} // namespace

InventoryFeature::InventoryFeature(SimulatedDevice& device)
    : DeviceFeature(device)
    , m_population(device.feature<TagPopulation>())
    , m_radio(device.feature<RadioFeature>())
    , m_hopper(device)
{
    m_pulse.setTimerType(Qt::PreciseTimer);
    m_pulse.callOnTimeout([this] { pulse(); });
    serve(Command::StartInventory, &InventoryFeature::start);
    // Held reads go out here, before the reply is returned; finish() does not send them. The host
    // gets no StateInterrupt, since the reply already tells it that the inventory has stopped.
    device.onPlainCommand(Command::StopInventory, [this] {
        m_pulse.stop();
        sendHeldReads();
        return Status::Ok;
    });
    device.onPlainCommand(Command::GetState, [this] {
        return stateByte(isScanning() ? Kiv::ReaderState::Scanning : Kiv::ReaderState::Idle);
    });
}

void InventoryFeature::configure(ScriptFields& fields)
{
    fields.read("readsPerSecond", readsPerSecond);
    if (const auto limit = fields.take("readLimit"))
        readLimit = limit->json() == "none" ? std::nullopt : std::optional(limit->as<int>());
}

void InventoryFeature::describe(QStringList& lines) const
{
    lines << QString("scanning %1").arg(isScanning() ? "on" : "off") << QString("readsSent %1").arg(m_readsSent);
}

void InventoryFeature::sendRead(const QkivGlobal::TagEvent& event)
{
    device().sendInterrupt(Command::TagEventInterrupt, QkivGlobal::encodeTagEvent(event));
    ++m_readsSent;
}

DeviceReply InventoryFeature::start(QkivByteReader& request)
{
    const quint32 durationMs = request.remaining() > 0 ? request.u32() : 0;
    if (!request.complete())
        return Status::InvalidArgument;
    m_lastPulseMs = device().nowMs();
    // A request without a duration, or with 0, runs until it is stopped.
    m_endMs = durationMs > 0 ? std::optional(m_lastPulseMs + durationMs) : std::nullopt;
    // One read is due at once, so a tag in the field is reported on the first pulse even at a low
    // rate. m_firstTag is not reset, which lets the next inventory go on after the tag that ended
    // a SendAndStop one.
    m_dueReads = 1;
    m_inRound = false;
    m_inventoryReads = 0;
    m_seenTags.clear();
    m_hopper.rewind();
    m_pulse.start(PulseMs);
    return Status::Ok;
}

void InventoryFeature::finish()
{
    m_pulse.stop();
    device().sendInterrupt(Command::StateInterrupt, stateByte(Kiv::ReaderState::Idle));
}

void InventoryFeature::pulse()
{
    earnReads();
    m_mode = settings().byte(Kiv::VornParameter::InventoryMode);
    m_handler = settings().byte(Kiv::VornParameter::TagIdHandler);
    if (m_inRound && m_hopper.isOutdated())
        endRound();

    const TagReporter reporter(identity(), settings());
    for (int reads = 0; reads < MaxReadsPerPulse && m_dueReads >= 1; ++reads) {
        // Checked before each read because the read before may have finished the inventory or
        // filled the link. Reads left over stay due for the next pulse.
        if (!isScanning() || !device().canSendInterrupt())
            break;
        // When no tag answers, the remaining reads are forfeited, so an empty field does not save
        // them up for a later burst.
        m_dueReads = step(reporter) ? m_dueReads - 1 : 0;
    }
    // earnReads() holds m_lastPulseMs at the end time, so the reads earned up to the end are tried
    // before the inventory finishes.
    if (isScanning() && m_endMs && m_lastPulseMs >= *m_endMs)
        finish();
}

void InventoryFeature::earnReads()
{
    const qint64 nowMs = std::min(device().nowMs(), m_endMs.value_or(std::numeric_limits<qint64>::max()));
    const double seconds = static_cast<double>(nowMs - std::exchange(m_lastPulseMs, nowMs)) / MsPerSecond;
    // At 100 reads per second, a gap of 50 ms adds 5 reads, while after a long stall the total is
    // capped at 1 + 100 * 0.25 = 26.
    if (readsPerSecond == Unthrottled)
        m_dueReads = MaxReadsPerPulse;
    else
        m_dueReads = std::min(m_dueReads + readsPerSecond * seconds, 1 + readsPerSecond * MaxCatchUpSeconds);
}

bool InventoryFeature::step(const TagReporter& reporter)
{
    if (!m_inRound)
        beginRound();
    std::vector<SimulatedTag>& tags = m_population.tags();
    const RadioConditions conditions = m_radio.conditions(m_hopper.antenna(), m_hopper.frequency());
    // m_visited outlives the call, so the next read resumes behind the last tag. With 3 tags and
    // m_firstTag 2 the round visits 2, 0, 1.
    while (m_visited < tags.size()) {
        SimulatedTag& tag = tags[(m_firstTag + m_visited++) % tags.size()];
        if (const auto margin = tag.margin(conditions); margin && wants(tag)) {
            report(reporter.eventFor(tag, conditions, *margin), tag);
            return true;
        }
    }
    endRound();
    // A round that found a tag is followed by another at once. beginRound() clears the flag, so a
    // new round without any tag returns false and ends the recursion.
    return m_roundFoundTag && step(reporter);
}

void InventoryFeature::beginRound()
{
    m_inRound = true;
    m_roundFoundTag = false;
    m_visited = 0;
    m_hopper.beginRound();
}

void InventoryFeature::endRound()
{
    m_inRound = false;
    device().feature<NotificationFeature>().send(Kiv::Notification::InventoryEnd);
}

bool InventoryFeature::wants(const SimulatedTag& tag) const
{
    // Reaching the limit does not stop the inventory: its rounds go on and find nothing.
    if (readLimit && m_inventoryReads >= *readLimit)
        return false;
    // The protected-tag mode sees only read-protected tags, and every other mode only the rest.
    if (tag.isReadProtected() != (m_mode == Kiv::NxpReadProtectedInventory))
        return false;
    return m_handler != Kiv::TagIdHandler::SendOnce || !m_seenTags.contains(tag.id());
}

void InventoryFeature::report(const QkivGlobal::TagEvent& event, const SimulatedTag& tag)
{
    if (holdsReadsUntilStopped)
        m_heldReads.push_back(event);
    else
        sendRead(event);
    // Held reads count towards the limit here already, but towards m_readsSent only once they are
    // sent.
    ++m_inventoryReads;
    m_roundFoundTag = true;
    m_seenTags.insert(tag.id());
    if (m_handler == Kiv::TagIdHandler::SendAndStop) {
        // m_visited already includes this tag, so the start moves just past it: with 5 tags, start
        // 3 and 2 visited, tag 4 was read and the next start is (3 + 2) % 5 = 0.
        m_firstTag = (m_firstTag + m_visited) % m_population.tags().size();
        finish();
    } else if (m_mode == FastSingleTagMode || m_mode == StandardSingleTagMode) {
        endRound();
    }
}

void InventoryFeature::sendHeldReads()
{
    // Emptying the list in the same step keeps a later stop from sending these reads again.
    for (const QkivGlobal::TagEvent& event : std::exchange(m_heldReads, {}))
        sendRead(event);
}

} // namespace Sim
