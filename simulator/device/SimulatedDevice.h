#pragma once

#include "CommandFault.h"
#include "DeviceConsole.h"
#include "DeviceIdentity.h"
#include "DeviceSettings.h"
#include "LinkSpec.h"
#include "QkivByteReader.h"
#include "QkivFrame.h"
#include "SimulatorError.h"

#include <QElapsedTimer>
#include <QObject>

#include <deque>
#include <map>
#include <typeinfo>

class QIODevice;

namespace Sim {

class DeviceFeature;
class HostConnection;

/// A request as the device received it.
struct LoggedCommand
{
    qint64 timeMs = 0; ///< since the device was made
    Command command{};
    QByteArray payload;
    std::optional<Status> status; ///< empty when it got no reply
};

/// The core of a simulated reader: it takes requests from its hosts, logs them, lets the faults
/// strike and hands the rest to its features. Not thread-safe; see SimulatedReader.
class SimulatedDevice : public QObject
{
public:
    using CommandHandler = std::function<DeviceReply(QkivByteReader& request)>;
    /// Returns whether it has taken the bytes.
    using ByteHandler = std::function<bool(const QByteArray& received)>;

    SimulatedDevice(DeviceIdentity identity, const LinkSpec& link);
    ~SimulatedDevice() override;

    DeviceIdentity& identity() { return m_identity; }
    SettingsMemory& memory() { return m_memory; }
    DeviceConsole& console() { return m_console; }
    qint64 nowMs() const { return m_clock.elapsed(); }

    // Features

    template <typename Feature>
    Feature& add()
    {
        auto feature = std::make_unique<Feature>(*this);
        Feature& added = *feature;
        m_features.push_back(std::move(feature));
        return added;
    }

    template <typename Feature>
    Feature& feature() const
    {
        for (const auto& candidate : m_features) {
            if (auto* found = dynamic_cast<Feature*>(candidate.get()))
                return *found;
        }
        throw SimulatorError(QString("this reader has no %1").arg(typeid(Feature).name()));
    }

    /// Replaces an earlier handler. Firmware older than `sinceKernel` does not know the command.
    void onCommand(Command command, CommandHandler handler, quint16 sinceKernel = 0);
    /// For a command whose request is empty.
    void onPlainCommand(Command command, std::function<DeviceReply()> handler, quint16 sinceKernel = 0);
    /// Sees what arrives before the frame parser does; for a peer that speaks another protocol.
    void onBytes(ByteHandler handler) { m_byteHandler = std::move(handler); }
    /// Runs the action later, unless the device restarts first.
    void after(int delayMs, std::function<void()> action);
    void configure(ScriptFields& fields);
    QStringList describe() const;

    // Hosts

    QString address() const;
    /// Takes the stream over as a further connection.
    void attach(QIODevice* stream);
    int hostCount() const { return m_hosts.size(); }
    /// An interrupt sent now would reach a host and not pile up on the way.
    bool canSendInterrupt() const;
    void sendInterrupt(Command kind, const QByteArray& payload = {});
    void sendBytes(const QByteArray& bytes);
    void dropLink();

    // Restart

    /// Drops the link and starts the given system with the stored settings, or the other system
    /// when that one is not installed. Requests wait until the restart time is over.
    void restart(QkivGlobal::ReaderSystem system);
    void setRestartTime(int ms) { m_restartTimeMs = ms; }
    int restartCount() const { return m_restartCount; }

    // Faults and log

    /// Of several faults that strike one request, the latest holds.
    void addFault(const CommandFault& fault) { m_faults.push_back(fault); }
    void clearFaults() { m_faults.clear(); }
    /// A silent device keeps its link and logs requests, but carries none out and sends nothing.
    void setSilent(bool silent) { m_silent = silent; }
    const std::deque<LoggedCommand>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    struct Registration
    {
        CommandHandler handler;
        quint16 sinceKernel = 0;
    };

    bool runsFirmware() const { return m_identity.system == QkivGlobal::SYSTEM_FIRMWARE; }
    void receive(HostConnection& host);
    void serve(HostConnection& host, const QkivFrame& request);
    DeviceReply executeWithFaults(const QkivFrame& request);
    DeviceReply execute(const QkivFrame& request);
    void sendReply(HostConnection& host, const QkivFrame& request, DeviceReply reply);

    DeviceIdentity m_identity;
    SettingsMemory m_memory;
    DeviceConsole m_console;
    QElapsedTimer m_clock;
    std::unique_ptr<DeviceLink> m_link;
    QList<HostConnection*> m_hosts;
    std::map<Command, Registration> m_commands;
    ByteHandler m_byteHandler;
    std::vector<CommandFault> m_faults;
    std::deque<LoggedCommand> m_log;
    bool m_silent = false;
    bool m_restarting = false;
    int m_restartTimeMs = 50;
    int m_restartCount = 0;
    std::vector<std::unique_ptr<DeviceFeature>> m_features;
};

} // namespace Sim
