/*
 * Connects console commands and scenario keys to the device's core functions. The handlers are
 * registered once in the constructor and pass their arguments on; the device keeps the resulting
 * state. Only the log printout does work of its own, replacing payloads that may carry a password
 * by their size.
 */
#include "ControlFeature.h"

#include "CommandNames.h"
#include "QkivBytes.h"
#include "QkivParameters.h"

namespace Sim {
namespace {

constexpr int DefaultLogLines = 20;

// A SetParameter request is judged by the parameter number at the head of its payload. Tag
// commands and application commands are hidden whatever they contain, so a new command that
// carries a password outside these groups has to be added here.
bool mayHoldPassword(const LoggedCommand& entry)
{
    if (entry.command == Command::SetParameter)
        return QkivByteReader(entry.payload).u16() == Kiv::VornParameter::PostDetectRead;
    return Kiv::groupOf(entry.command) == Kiv::Group::Tags || entry.command == Command::Application;
}

QString logLine(const LoggedCommand& entry)
{
    QStringList words{QString::number(entry.timeMs), "ms", commandName(entry.command)};
    if (!entry.payload.isEmpty()) {
        words << (mayHoldPassword(entry) ? QString("(%1 bytes)").arg(entry.payload.size())
                                         : QkivGlobal::bytesToString(entry.payload));
    }
    words << "->" << (entry.status ? QString::asprintf("%02X", static_cast<quint8>(*entry.status)) : "no reply");
    return words.join(' ');
}

} // namespace

ControlFeature::ControlFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    DeviceConsole& console = device.console();
    console.add("help", {}, "these commands", [&](ScriptFields&, QStringList& output) { output = console.help(); });
    console.add("state", {}, "print the reader's state",
                [&](ScriptFields&, QStringList& output) { output = device.describe(); });
    console.add("log", {"count"}, "print the last requests",
                [this](ScriptFields& arguments, QStringList& output) { printLog(arguments, output); });
    // Declares no argument names because the keys are those the features' configure() methods
    // take, the same as in a scenario.
    console.add("set", {}, "change scenario keys: set KEY=VALUE ...",
                [&](ScriptFields& arguments, QStringList&) { device.configure(arguments); });
    console.add("fault", {"command", "action", "value"}, "add a fault",
                [&](ScriptFields& arguments, QStringList&) { device.addFault(CommandFault::fromScript(arguments)); });
    console.add("clear-faults", {}, "remove all faults", [&](ScriptFields&, QStringList&) { device.clearFaults(); });
    console.add("drop", {}, "drop the link", [&](ScriptFields&, QStringList&) { device.dropLink(); });
    // Asks for the firmware even when the bootloader is running, so this is also the way out of
    // the bootloader, provided firmware is installed.
    console.add("reboot", {}, "restart the reader",
                [&](ScriptFields&, QStringList&) { device.restart(QkivGlobal::SYSTEM_FIRMWARE); });
    console.add("send", {"bytes"}, "send raw bytes to the host",
                [&](ScriptFields& arguments, QStringList&) { device.sendBytes(arguments.require("bytes").bytes()); });
}

void ControlFeature::configure(ScriptFields& fields)
{
    if (const auto silent = fields.take("silent"))
        device().setSilent(silent->flag());
    if (const auto time = fields.take("restartMs"))
        device().setRestartTime(time->as<int>());
    // The order of the list matters: a later fault wins over an earlier one that strikes the same
    // request.
    for (const ScriptValue& item : fields.takeItems("faults")) {
        ScriptFields fault(item);
        device().addFault(CommandFault::fromScript(fault));
    }
}

void ControlFeature::describe(QStringList& lines) const
{
    lines << "address " + device().address() << QString("restarts %1").arg(device().restartCount());
}

void ControlFeature::printLog(ScriptFields& arguments, QStringList& output) const
{
    int count = DefaultLogLines;
    arguments.read("count", count);
    const auto& log = device().log();
    // Bounding the count by the log's size keeps the start iterator inside the log: with 5
    // entries, a count of 20 prints all 5 and a count of 2 the last two. A negative count turns
    // into a huge unsigned number and also prints everything.
    std::transform(log.end() - std::min<std::size_t>(count, log.size()), log.end(), std::back_inserter(output),
                   logLine);
}

} // namespace Sim
