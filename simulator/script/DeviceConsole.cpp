/*
 * Holds the commands of a device and turns the words of a console line into ScriptFields for the
 * handler. Console arguments thus get the same conversions and error messages as a scenario.
 */
#include "DeviceConsole.h"

#include "SimulatorError.h"

namespace Sim {

void DeviceConsole::add(const QString& name, const QStringList& positionalKeys, const QString& help, Handler handler)
{
    m_commands.insert(name, {positionalKeys, help, std::move(handler)});
}

QStringList DeviceConsole::run(QStringList words) const
{
    const QString name = words.isEmpty() ? QString() : words.takeFirst();
    // An empty or unknown name fails here with a list of the known commands.
    const Entry command = ScriptValue(name, "command").oneOf(m_commands);

    QStringList positionalKeys = command.positionalKeys;
    QJsonObject object;
    for (const QString& word : qAsConst(words)) {
        // Only the first "=" separates, so "a=b=c" gives "a" the value "b=c". Such a word does not
        // use up a positional key.
        if (word.contains('='))
            object.insert(word.section('=', 0, 0), word.section('=', 1));
        else if (!positionalKeys.isEmpty())
            object.insert(positionalKeys.takeFirst(), word);
        else
            throw SimulatorError(QString("%1: unexpected \"%2\"").arg(name, word));
    }

    ScriptFields arguments(ScriptValue(object, name));
    QStringList output;
    command.handler(arguments, output);
    // Must follow the handler, since it is the handler that takes the keys it knows.
    arguments.finish();
    return output;
}

QStringList DeviceConsole::help() const
{
    constexpr int UsageWidth = 28;
    QStringList lines;
    for (auto command = m_commands.begin(); command != m_commands.end(); ++command) {
        const QString usage = command.key() + ' ' + command->positionalKeys.join(' ').toUpper();
        lines << usage.leftJustified(UsageWidth) + ' ' + command->help;
    }
    return lines;
}

} // namespace Sim
