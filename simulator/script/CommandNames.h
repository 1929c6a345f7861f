#pragma once

#include "QkivCommands.h"

#include <QMap>
#include <QString>

namespace Sim {

/// The requests under the names that docs/protocol.md gives them.
const QMap<QString, Kiv::Command>& commandsByName();
/// The code in hexadecimal for a command without a name.
QString commandName(Kiv::Command command);

} // namespace Sim
