#pragma once

#include "QkivParameters.h"
#include "ReaderSpec.h"

#include <QThread>

#include <future>

namespace Sim {

/// A simulated reader that runs in a thread of its own, so that its host may block. Every function
/// may be called from any thread and has taken effect when it returns. Destroying it is pulling the plug.
class SimulatedReader
{
public:
    /// Throws a SimulatorError when the link cannot be opened.
    explicit SimulatedReader(const ReaderSpec& spec = passiveReader());
    ~SimulatedReader();
    Q_DISABLE_COPY_MOVE(SimulatedReader)

    /// Runs `function(SimulatedDevice&)` in the device's thread and passes on its result or exception.
    template <typename Function>
    auto call(const Function& function) const
    {
        return inThread([&] { return function(*m_device); });
    }

    /// The same for one feature: `with<RadioFeature>([](RadioFeature& radio) { radio.maxAttenuation = 7; })`.
    template <typename Feature, typename Function>
    auto with(const Function& function) const
    {
        return call([&](SimulatedDevice& device) { return std::invoke(function, device.feature<Feature>()); });
    }

    // Link

    /// "127.0.0.1:port" or the serial port's path.
    QString address() const;
    /// The host's end of a new in-process connection, whatever link the reader has.
    std::unique_ptr<QIODevice> openPipe();
    /// Open TCP connections and pipes. A serial port always counts as one.
    int hostCount() const;
    void dropLink();
    void reboot();
    int restartCount() const;

    // Faults

    void addFault(const CommandFault& fault);
    /// With a status, or with OK and a payload; the command is not carried out.
    void answerAlways(Command command, const DeviceReply& reply);
    void answerOnce(Command command, const DeviceReply& reply);
    void refuse(Command command);
    /// Both reading and writing.
    void refuseParameter(quint16 address);
    /// Reading the parameter gives this value, of whatever size.
    void answerParameter(quint16 address, const QByteArray& value);
    void clearFaults();
    /// No replies, heartbeats or reads, while the link stays up.
    void setSilent(bool silent = true);

    // Log

    QList<LoggedCommand> log() const;
    QList<Command> commands() const;
    QByteArrayList payloads(Command command) const;
    int count(Command command) const;
    /// The values that were sent for one parameter, taken or not.
    QByteArrayList parameterWrites(quint16 address) const;
    void clearLog();

    // State

    DeviceIdentity identity() const;
    DeviceSettings settings() const;
    DeviceSettings storedSettings() const;
    DeviceSettings factorySettings() const;
    /// Changes the current settings behind the host's back.
    void changeSettings(const std::function<void(DeviceSettings&)>& change);
    QByteArray parameter(quint16 address) const;
    void setParameter(quint16 address, const QByteArray& value);
    /// 0 while the heartbeat is off.
    int heartbeatMs() const;
    bool antennaPower() const;
    int workingAntenna() const;
    bool isNotificationActive(quint8 id) const;
    quint32 gpioLevels() const;
    void setGpioInputs(quint32 levels);
    void setStatusRegister(quint64 bits);

    // Tags and inventory

    /// A snapshot. Tags count in the order in which they were added, killed ones included.
    SimulatedTag tag(int index = 0) const;
    SimulatedTag tag(const QByteArray& id) const;
    void addTag(const SimulatedTag& tag);
    void removeTag(const QByteArray& id);
    void changeTag(int index, const std::function<void(SimulatedTag&)>& change);
    void setTagPresent(bool present, int index = 0);
    bool isScanning() const;
    qint64 readsSent() const;

    // Sending on its own

    /// Exactly this read, scanning or not.
    void sendRead(const QkivGlobal::TagEvent& event);
    /// Activated or not.
    void sendNotification(quint8 id, const QByteArray& value = {});
    void sendInterrupt(Command kind, const QByteArray& payload = {});
    void sendBytes(const QByteArray& bytes);

private:
    template <typename Function>
    std::invoke_result_t<Function> inThread(const Function& function) const
    {
        std::packaged_task<std::invoke_result_t<Function>()> task(function);
        runAndWait([&] { task(); });
        return task.get_future().get();
    }

    void runAndWait(const std::function<void()>& function) const;
    void shutDown();

    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives in the thread, before and after the device
    std::unique_ptr<SimulatedDevice> m_device;
    QString m_address;
};

} // namespace Sim
