#include "SimulatedDevice.h"

#include "DeviceFeature.h"
#include "DeviceLink.h"
#include "HostConnection.h"

#include <QPointer>
#include <QTimer>

namespace Sim {
namespace {

constexpr std::size_t MaxLogSize = 100'000;
constexpr int PendingIntervalMs = 50;

bool isKnownToBootloader(Command command)
{
    if (command == Command::SetName || command == Command::SetLocation)
        return false;
    return Kiv::groupOf(command) == Kiv::Group::Identity || Kiv::groupOf(command) == Kiv::Group::System;
}

} // namespace

SimulatedDevice::SimulatedDevice(DeviceIdentity identity, const LinkSpec& link)
    : m_identity(std::move(identity))
    , m_link(link.create())
{
    m_clock.start();
    connect(m_link.get(), &DeviceLink::connected, this, &SimulatedDevice::attach);
    m_link->open();
}

SimulatedDevice::~SimulatedDevice() = default;

void SimulatedDevice::onCommand(Command command, CommandHandler handler, quint16 sinceKernel)
{
    m_commands[command] = {std::move(handler), sinceKernel};
}

void SimulatedDevice::onPlainCommand(Command command, std::function<DeviceReply()> handler, quint16 sinceKernel)
{
    const auto checked = [handler = std::move(handler)](QkivByteReader& request) {
        return request.complete() ? handler() : Status::InvalidArgument;
    };
    onCommand(command, checked, sinceKernel);
}

void SimulatedDevice::after(int delayMs, std::function<void()> action)
{
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, restarts = m_restartCount, action = std::move(action)] {
        if (restarts == m_restartCount)
            action();
    });
}

void SimulatedDevice::configure(ScriptFields& fields)
{
    for (const auto& feature : m_features)
        feature->configure(fields);
}

QStringList SimulatedDevice::describe() const
{
    QStringList lines;
    for (const auto& feature : m_features)
        feature->describe(lines);
    return lines;
}

QString SimulatedDevice::address() const
{
    return m_link->address();
}

void SimulatedDevice::attach(QIODevice* stream)
{
    auto* host = new HostConnection(stream, this);
    m_hosts.append(host);
    connect(host, &HostConnection::readyRead, this, [this, host] { receive(*host); });
    connect(host, &HostConnection::closed, this, [this, host] { m_hosts.removeOne(host); });
}

bool SimulatedDevice::canSendInterrupt() const
{
    return !m_silent && !m_hosts.isEmpty() &&
           std::none_of(m_hosts.begin(), m_hosts.end(), std::mem_fn(&HostConnection::isCongested));
}

void SimulatedDevice::sendInterrupt(Command kind, const QByteArray& payload)
{
    if (runsFirmware())
        sendBytes(QkivFrame{kind, 0, Status::Ok, payload}.encode());
}

void SimulatedDevice::sendBytes(const QByteArray& bytes)
{
    if (m_silent)
        return;
    for (HostConnection* host : qAsConst(m_hosts))
        host->write(bytes);
}

void SimulatedDevice::dropLink()
{
    for (HostConnection* host : std::exchange(m_hosts, {}))
        host->close();
}

void SimulatedDevice::restart(QkivGlobal::ReaderSystem system)
{
    if (m_identity.softwareRevision == QkivGlobal::NoRevision)
        system = QkivGlobal::SYSTEM_BOOTLOADER;
    else if (m_identity.bootloaderRevision == QkivGlobal::NoRevision)
        system = QkivGlobal::SYSTEM_FIRMWARE;

    ++m_restartCount;
    m_restarting = true;
    dropLink();
    m_identity.system = system;
    m_memory.current = m_memory.stored;
    for (const auto& feature : m_features)
        feature->reset();

    after(m_restartTimeMs, [this] {
        m_restarting = false;
        for (HostConnection* host : QList<HostConnection*>(m_hosts))
            receive(*host);
    });
}

void SimulatedDevice::receive(HostConnection& host)
{
    if (m_restarting)
        return;
    const QByteArray bytes = host.readAll();
    if (bytes.isEmpty() || (m_byteHandler && m_byteHandler(bytes)))
        return;
    for (const QkivFrame& request : host.parse(bytes)) {
        if (host.isOpen())
            serve(host, request);
    }
}

void SimulatedDevice::serve(HostConnection& host, const QkivFrame& request)
{
    LoggedCommand entry{nowMs(), request.command, request.payload, std::nullopt};
    const DeviceReply reply = m_silent ? DeviceReply::none() : executeWithFaults(request);
    if (!reply.withheld) {
        entry.status = reply.status;
        sendReply(host, request, reply);
    }
    if (m_log.size() == MaxLogSize)
        m_log.pop_front();
    m_log.push_back(std::move(entry));
}

DeviceReply SimulatedDevice::executeWithFaults(const QkivFrame& request)
{
    std::optional<CommandFault> striking;
    for (CommandFault& fault : m_faults) {
        if (fault.strikes(request.command, request.payload))
            striking = fault;
    }
    if (!striking)
        return execute(request);
    if (striking->dropsLink())
        dropLink();
    return striking->apply([&] { return execute(request); });
}

DeviceReply SimulatedDevice::execute(const QkivFrame& request)
{
    const auto found = m_commands.find(request.command);
    if (found == m_commands.end() || m_identity.kernel() < found->second.sinceKernel ||
        (!runsFirmware() && !isKnownToBootloader(request.command)))
        return Status::UnknownCommand;
    QkivByteReader payload(request.payload);
    return found->second.handler(payload);
}

void SimulatedDevice::sendReply(HostConnection& host, const QkivFrame& request, DeviceReply reply)
{
    if (m_silent)
        return;
    if (reply.delayMs <= 0) {
        QByteArray bytes = QkivFrame{request.command, request.sequence, reply.status, reply.payload}.encode();
        if (reply.corrupt && !bytes.isEmpty())
            bytes.back() = static_cast<char>(~bytes.back());
        host.write(bytes);
        return;
    }

    int waitMs = reply.delayMs;
    if (reply.announcesDelay) {
        sendReply(host, request, Status::Pending);
        waitMs = std::min(waitMs, PendingIntervalMs);
    }
    reply.delayMs -= waitMs;
    after(waitMs, [this, host = QPointer<HostConnection>(&host), request, reply] {
        if (host)
            sendReply(*host, request, reply);
    });
}

} // namespace Sim
