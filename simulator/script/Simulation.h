#pragma once

#include "SimulatedReader.h"

namespace Sim {

/// The running readers of one scenario, each under its label.
class Simulation
{
public:
    /// Starts the readers. Throws a SimulatorError that names the place of a mistake.
    explicit Simulation(const QByteArray& scenarioJson);

    SimulatedReader& reader(const QString& label) const;
    /// One line per reader: label, kind of link and address.
    QStringList addresses() const;
    /// Runs one console line and returns what it prints.
    QStringList execute(const QString& line) const;

private:
    void addReader(const ScriptValue& description);

    QMap<QString, SimulatedReader*> m_byLabel;
    std::vector<std::unique_ptr<SimulatedReader>> m_readers;
    QStringList m_addresses;
};

} // namespace Sim
