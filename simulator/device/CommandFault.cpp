#include "CommandFault.h"

#include "CommandNames.h"
#include "ScriptFields.h"

namespace Sim {
namespace {

using Action = std::function<void(CommandFault&, ScriptFields&)>;

QMap<QString, Action> actionsByName()
{
    using Fault = CommandFault;
    using Fields = ScriptFields;
    return {
        {"refuse", [](Fault& fault, Fields&) { fault.refuse(); }},
        {"status", [](Fault& fault, Fields& fields) { fault.answer(Status{fields.require("value").as<quint8>()}); }},
        {"payload", [](Fault& fault, Fields& fields) { fault.answer(fields.require("value").bytes()); }},
        {"silent", [](Fault& fault, Fields&) { fault.staySilent(); }},
        {"drop", [](Fault& fault, Fields&) { fault.dropLink(); }},
        {"lose", [](Fault& fault, Fields&) { fault.loseReply(); }},
        {"late", [](Fault& fault, Fields& fields) { fault.answerLate(fields.require("value").as<int>()); }},
        {"pending", [](Fault& fault, Fields& fields) { fault.answerPending(fields.require("value").as<int>()); }},
        {"short", [](Fault& fault, Fields&) { fault.answerShort(); }},
        {"corrupt", [](Fault& fault, Fields&) { fault.answerCorrupt(); }},
    };
}

QByteArray addressBytes(quint16 address)
{
    return QkivByteWriter().u16(address).bytes();
}

} // namespace

CommandFault CommandFault::on(Command command, const QByteArray& payloadPrefix)
{
    CommandFault fault;
    fault.m_command = command;
    fault.m_payloadPrefix = payloadPrefix;
    return fault;
}

CommandFault CommandFault::onParameterRead(quint16 address)
{
    return on(Command::GetParameter, addressBytes(address));
}

CommandFault CommandFault::onParameterWrite(quint16 address)
{
    return on(Command::SetParameter, addressBytes(address));
}

CommandFault CommandFault::onEveryCommand()
{
    return {};
}

CommandFault CommandFault::fromScript(ScriptFields& fields)
{
    CommandFault fault;
    if (const ScriptValue command = fields.require("command"); command.text() != "*")
        fault.m_command = command.oneOf(commandsByName());
    if (const auto address = fields.take("parameter"))
        fault.m_payloadPrefix = addressBytes(address->as<quint16>());
    fields.read("prefix", fault.m_payloadPrefix);
    fields.require("action").oneOf(actionsByName())(fault, fields);
    if (const auto number = fields.take("call"))
        fault.onCall(static_cast<int>(number->integer(1, std::numeric_limits<int>::max())));
    if (const auto count = fields.take("times"))
        fault.times(count->as<int>());
    fields.finish();
    return fault;
}

CommandFault& CommandFault::answer(const DeviceReply& reply)
{
    m_answer = reply;
    return spoil(nullptr);
}

CommandFault& CommandFault::dropLink()
{
    m_dropsLink = true;
    return staySilent();
}

CommandFault& CommandFault::loseReply()
{
    return spoil([](DeviceReply& reply) { reply.withheld = true; });
}

CommandFault& CommandFault::answerLate(int delayMs)
{
    return spoil([delayMs](DeviceReply& reply) { reply.delayMs = delayMs; });
}

CommandFault& CommandFault::answerPending(int delayMs)
{
    return spoil([delayMs](DeviceReply& reply) {
        reply.delayMs = delayMs;
        reply.announcesDelay = true;
    });
}

CommandFault& CommandFault::answerShort(int missingBytes)
{
    return spoil([missingBytes](DeviceReply& reply) { reply.payload.chop(missingBytes); });
}

CommandFault& CommandFault::answerCorrupt()
{
    return spoil([](DeviceReply& reply) { reply.corrupt = true; });
}

CommandFault& CommandFault::fromCall(int number)
{
    m_firstCall = number;
    return *this;
}

CommandFault& CommandFault::times(int count)
{
    m_times = count;
    return *this;
}

bool CommandFault::strikes(Command command, const QByteArray& payload)
{
    if (m_command.value_or(command) != command || !payload.startsWith(m_payloadPrefix))
        return false;
    ++m_calls;
    return m_calls >= m_firstCall && m_calls - m_firstCall < m_times;
}

DeviceReply CommandFault::apply(const std::function<DeviceReply()>& execute) const
{
    if (!m_spoil)
        return m_answer;
    DeviceReply reply = execute();
    m_spoil(reply);
    return reply;
}

CommandFault& CommandFault::spoil(std::function<void(DeviceReply&)> change)
{
    m_spoil = std::move(change);
    return *this;
}

} // namespace Sim
