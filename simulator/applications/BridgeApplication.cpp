/*
 * Plays an application that exchanges data with a tag: the host starts an exchange, sends chunks
 * and stops it, while reports go back as interrupts whose first byte tells their kind.
 * serveApplication() dispatches on the first byte of a request. m_exchanging decides whether
 * chunks are accepted, and the timer, started once a tag is found, drives the stream.
 */
#include "BridgeApplication.h"

#include "TagPopulation.h"

#include <algorithm>

namespace Sim {

namespace {
constexpr quint8 StopExchange = 0x00;
constexpr quint8 StartExchange = 0x01;
constexpr quint8 Send = 0x02;

constexpr quint8 LinkLost = 0x00;
constexpr quint8 LinkEstablished = 0x01;
constexpr quint8 LinkQuality = 0x02;
constexpr quint8 Data = 0x10;

constexpr quint8 QualityPercent = 90;
} // namespace

BridgeApplication::BridgeApplication(SimulatedDevice& device)
    : DeviceFeature(device)
{
    m_streamTimer.callOnTimeout([this] { sendStreamChunk(); });
    serve(Command::Application, &BridgeApplication::serveApplication);
    device.console().add("bridge", {"payload"}, "send an interrupt of the bridge",
                         [this](ScriptFields& arguments, QStringList&) {
                             // The payload goes out as given, so it has to bring its own leading
                             // report code, such as 0x10 for data.
                             interrupt(QkivByteWriter().raw(arguments.require("payload").bytes()));
                         });
}

void BridgeApplication::configure(ScriptFields& fields)
{
    fields.read("echo", echo);
    fields.read("streamMs", streamIntervalMs);
    if (const auto list = fields.take("stream")) {
        stream.clear();
        for (const ScriptValue& chunk : list->items())
            stream << chunk.bytes();
    }
}

void BridgeApplication::reset()
{
    m_exchanging = false;
    m_streamTimer.stop();
}

void BridgeApplication::sendData(const QByteArray& data)
{
    interrupt(QkivByteWriter().u8(Data).raw(data));
}

DeviceReply BridgeApplication::serveApplication(QkivByteReader& request)
{
    const quint8 code = request.u8();
    if (code == StartExchange)
        return startExchange(request);
    // A stop with bytes left over falls through to the check below and is an InvalidArgument, so
    // the exchange goes on.
    if (code == StopExchange && request.complete()) {
        reset();
        return Status::Ok;
    }
    if (code != Send)
        return Status::InvalidArgument;
    if (!m_exchanging)
        return Status::Refused;
    chunks << request.rest();
    if (echo)
        sendData(chunks.last());
    return Status::Ok;
}

DeviceReply BridgeApplication::startExchange(QkivByteReader& request)
{
    const QByteArray tagId = request.blob();
    request.u64(); // the two pauses
    if (!request.complete())
        return Status::InvalidArgument;

    // Set before the tag is looked up: when no tag matches, the host gets LinkLost, but the
    // request still succeeds and later chunks are accepted.
    m_exchanging = true;
    const std::vector<SimulatedTag>& tags = device().feature<TagPopulation>().tags();
    if (std::any_of(tags.begin(), tags.end(), [&](const SimulatedTag& tag) { return tag.id() == tagId; })) {
        interrupt(QkivByteWriter().u8(LinkEstablished));
        interrupt(QkivByteWriter().u8(LinkQuality).u8(QualityPercent));
        m_streamPosition = 0;
        m_streamTimer.start(streamIntervalMs);
    } else {
        interrupt(QkivByteWriter().u8(LinkLost));
    }
    return Status::Ok;
}

void BridgeApplication::sendStreamChunk()
{
    if (stream.isEmpty())
        return;
    // With three chunks the position runs 0, 1, 2 and then 3, which wraps to 0. Wrapping before
    // the access also covers a stream that was shortened meanwhile; the check above avoids a
    // division by zero.
    m_streamPosition %= stream.size();
    sendData(stream.at(m_streamPosition++));
}

void BridgeApplication::interrupt(const QkivByteWriter& payload)
{
    device().sendInterrupt(Command::ApplicationInterrupt, payload.bytes());
}

} // namespace Sim
