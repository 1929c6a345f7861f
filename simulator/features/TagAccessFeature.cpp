/*
 * Decodes the commands aimed at one tag and runs them on that tag. A handler first takes a
 * selector, by id or by handle, then the fields that follow it in request order. onTag() then
 * looks through the shared TagPopulation, and bestMargin() tells whether a tag answers and with
 * how much power to spare. The handlers' lambdas may capture locals by reference because onTag()
 * runs them before it returns.
 */
#include "TagAccessFeature.h"

#include "QkivBytes.h"
#include "RadioFeature.h"
#include "TagPopulation.h"

namespace Sim {
namespace {

// The capture reads the id right here, not when the selector runs, so the fields behind it can be
// read next.
auto takeId(QkivByteReader& request)
{
    return [id = request.blob()](const SimulatedTag& tag) { return tag.id() == id; };
}

auto takeHandle(QkivByteReader& request)
{
    return [handle = request.u16()](const SimulatedTag& tag) { return tag.handle == handle; };
}

MemoryAccess takeAccess(QkivByteReader& request)
{
    // Braces evaluate left to right, which keeps the reads in request order; the arguments of a
    // function call would not.
    return {Bank{request.u8()}, request.u16(), request.raw(Kiv::PasswordSize)};
}

} // namespace

TagAccessFeature::TagAccessFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    device.onCommand(Command::ReadTag, [this](QkivByteReader& request) { return read(takeId(request), request); });
    serve(Command::WriteTag, &TagAccessFeature::write);
    // An active reader serves reading, writing and acknowledging only; the return leaves the
    // commands below unregistered.
    if (identity().isActive()) {
        serve(Command::AcknowledgeTag, &TagAccessFeature::acknowledge);
        return;
    }
    device.onCommand(Command::ReadByHandle,
                     [this](QkivByteReader& request) { return read(takeHandle(request), request); });
    serve(Command::LockTag, &TagAccessFeature::lock);
    serve(Command::KillTag, &TagAccessFeature::kill);
    serve(Command::CustomTagCommand, &TagAccessFeature::custom);
}

DeviceReply TagAccessFeature::read(const Selector& selector, QkivByteReader& request)
{
    const MemoryAccess access = takeAccess(request);
    const quint8 count = request.u8();
    if (!request.complete())
        return Status::InvalidArgument;
    return onTag(selector, Power::ToRead, [&](SimulatedTag& tag) { return tag.chip().read(access, count); });
}

DeviceReply TagAccessFeature::write(QkivByteReader& request)
{
    const Selector selector = takeId(request);
    const MemoryAccess access = takeAccess(request);
    // Takes whatever is left, so it must be the last read.
    const QByteArray data = request.rest();
    if (!request.complete())
        return Status::InvalidArgument;
    return onTag(selector, Power::ToWrite, [&](SimulatedTag& tag) { return tag.chip().write(access, data); });
}

DeviceReply TagAccessFeature::lock(QkivByteReader& request)
{
    const Selector selector = takeId(request);
    const LockMode mode{request.u8()};
    const LockSpace space{request.u8()};
    const QByteArray password = request.raw(Kiv::PasswordSize);
    // The casts accept any byte, so values past the last enumerator are refused here.
    if (!request.complete() || mode > LockMode::PermanentlyLocked || space > LockSpace::User)
        return Status::InvalidArgument;
    return onTag(selector, Power::ToWrite, [&](SimulatedTag& tag) { return tag.chip().lock(mode, space, password); });
}

DeviceReply TagAccessFeature::kill(QkivByteReader& request)
{
    const Selector selector = takeId(request);
    const QByteArray password = request.raw(Kiv::PasswordSize);
    if (!request.complete())
        return Status::InvalidArgument;
    return onTag(selector, Power::ToWrite, [&](SimulatedTag& tag) { return tag.chip().kill(password); });
}

DeviceReply TagAccessFeature::acknowledge(QkivByteReader& request)
{
    const Selector selector = takeId(request);
    if (!request.complete())
        return Status::InvalidArgument;
    return onTag(selector, Power::ToRead, [](SimulatedTag&) { return Status::Ok; });
}

DeviceReply TagAccessFeature::custom(QkivByteReader& request)
{
    const Kiv::CustomTagCommand kind{request.u8()};
    if (kind < Kiv::CustomTagCommand::NxpSetReadProtect || kind > Kiv::CustomTagCommand::AirCommand)
        return Status::InvalidArgument;
    // An air command names its tag by handle, so it branches off before an id is read.
    if (kind == Kiv::CustomTagCommand::AirCommand)
        return airCommand(request);
    const Selector selector = takeId(request);
    // Only ok(), not complete(): fields may follow that the chip reads from the request itself.
    if (!request.ok())
        return Status::InvalidArgument;
    return onTag(selector, Power::ToRead, [&](SimulatedTag& tag) -> DeviceReply {
        if (kind == Kiv::CustomTagCommand::GetHandle)
            return QkivByteWriter().u16(tag.handle);
        return tag.chip().customCommand(kind, request);
    });
}

DeviceReply TagAccessFeature::airCommand(QkivByteReader& request)
{
    const Selector selector = takeHandle(request);
    const QByteArray password = request.raw(Kiv::PasswordSize);
    const Kiv::AirCommand command{request.u16()};
    const int bitCount = request.u8();
    const QByteArray bits = request.raw(QkivGlobal::bitCountTobyteCount(bitCount));
    if (!request.complete())
        return Status::InvalidArgument;
    DeviceReply reply = onTag(selector, Power::ToRead,
                              [&](SimulatedTag& tag) { return tag.chip().airCommand(command, bits, password); });
    // A success gets a false flag in front of its payload; a failure goes out unchanged.
    if (reply.ok())
        reply.payload = QkivByteWriter().flag(false).raw(reply.payload).bytes();
    return reply;
}

DeviceReply TagAccessFeature::onTag(const Selector& selector, Power power, const Operation& operation)
{
    for (SimulatedTag& tag : device().feature<TagPopulation>().tags()) {
        const std::optional<int> margin = selector(tag) ? bestMargin(tag) : std::nullopt;
        if (!margin)
            continue;
        // The first tag that answers decides: with a margin of 2 against a writeMargin of 5 the
        // write fails, even if a later match had enough power.
        if (power == Power::ToWrite && *margin < tag.reach.writeMargin)
            return Status::InsufficientPower;
        return operation(tag);
    }
    return Status::TagNotInRange;
}

std::optional<int> TagAccessFeature::bestMargin(const SimulatedTag& tag) const
{
    const auto& radio = device().feature<RadioFeature>();
    std::optional<int> best;
    // An empty optional compares below any number, so margins of none, 3 and 1 give 3. With none
    // on every frequency, or an empty list, the result is empty and the tag counts as out of
    // range.
    for (const quint32 frequency : qAsConst(settings().frequencies))
        best = std::max(best, tag.margin(radio.conditions(radio.workingAntenna(), frequency)));
    return best;
}

} // namespace Sim
