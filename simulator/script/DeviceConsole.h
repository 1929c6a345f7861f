#pragma once

#include "ScriptFields.h"

#include <functional>

namespace Sim {

/// The console commands of one device. Arguments are written `key=value`; those that a command
/// names as positional may leave the key out.
class DeviceConsole
{
public:
    /// Takes its arguments and appends what is to be printed.
    using Handler = std::function<void(ScriptFields& arguments, QStringList& output)>;

    void add(const QString& name, const QStringList& positionalKeys, const QString& help, Handler handler);
    /// The first word names the command.
    QStringList run(QStringList words) const;
    QStringList help() const;

private:
    struct Entry
    {
        QStringList positionalKeys;
        QString help;
        Handler handler;
    };

    QMap<QString, Entry> m_commands;
};

} // namespace Sim
