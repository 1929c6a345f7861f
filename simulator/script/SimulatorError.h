#pragma once

#include <QString>

#include <stdexcept>

namespace Sim {

/// Thrown for a bad scenario, a bad console command or a link that cannot be opened.
class SimulatorError : public std::runtime_error
{
public:
    explicit SimulatorError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace Sim
