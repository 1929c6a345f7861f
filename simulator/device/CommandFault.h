#pragma once

#include "DeviceReply.h"

#include <functional>
#include <limits>
#include <optional>

namespace Sim {

class ScriptFields;

/// A way in which a reader mishandles some of its requests:
/// `CommandFault::on(Command::WriteTag).answer(Status::MemoryLocked).onCall(2)`.
/// Unless told otherwise it refuses them, every time.
class CommandFault
{
public:
    static CommandFault on(Command command, const QByteArray& payloadPrefix = {});
    static CommandFault onParameterRead(quint16 address);
    static CommandFault onParameterWrite(quint16 address);
    static CommandFault onEveryCommand();
    static CommandFault fromScript(ScriptFields& fields);

    // The command is not carried out.
    CommandFault& refuse() { return answer(Status::Refused); }
    /// With a status, or with OK and a payload.
    CommandFault& answer(const DeviceReply& reply);
    CommandFault& staySilent() { return answer(DeviceReply::none()); }
    CommandFault& dropLink();

    // The command is carried out, but its reply goes wrong.
    CommandFault& loseReply();
    CommandFault& answerLate(int delayMs);
    /// Late, with "pending" replies in between.
    CommandFault& answerPending(int delayMs);
    CommandFault& answerShort(int missingBytes = 1);
    CommandFault& answerCorrupt();

    // Which of the matching requests it strikes. They count from 1, from when the fault is added.
    CommandFault& fromCall(int number);
    CommandFault& times(int count);
    CommandFault& once() { return times(1); }
    CommandFault& onCall(int number) { return fromCall(number).once(); }

    /// Counts the request if it matches, and tells whether it is to go wrong.
    bool strikes(Command command, const QByteArray& payload);
    bool dropsLink() const { return m_dropsLink; }
    /// The reply in place of the one that `execute` gives.
    DeviceReply apply(const std::function<DeviceReply()>& execute) const;

private:
    CommandFault() = default;
    CommandFault& spoil(std::function<void(DeviceReply&)> change);

    std::optional<Command> m_command;
    QByteArray m_payloadPrefix;
    DeviceReply m_answer = Status::Refused;
    std::function<void(DeviceReply&)> m_spoil; // set when the command is carried out
    bool m_dropsLink = false;
    int m_firstCall = 1;
    qint64 m_times = std::numeric_limits<qint64>::max();
    qint64 m_calls = 0;
};

} // namespace Sim
