#pragma once

#include "SimulatedTag.h"

#include <vector>

/// Ready-made tags. Each model has a default id of its own.
namespace Sim {

/// A Monza 4QT with 64 bytes of user memory and the SGTIN 0614141.812345.6789 as its id.
SimulatedTag plainTag();
/// A UCODE G2iL+, which has no user memory.
SimulatedTag nxpTag(quint16 configWord = 0);
SimulatedTag ucodeI2cTag(quint16 configWord = 0);
SimulatedTag em4325Tag(double temperature = 21.5);
SimulatedTag sl900aTag(quint16 sensorValue = 600);
/// A tag for an active reader that tells its id, state, trigger and battery and has no memory.
SimulatedTag beaconTag();
/// A beacon with settings and 480 bytes of user memory, for a TESK RM1.
SimulatedTag activeTag();
/// A beacon with a GSM modem and a GPS receiver, for a TESK RM2.
SimulatedTag gsmTag();

/// By the name that a scenario gives as "chip".
const QMap<QString, SimulatedTag (*)()>& tagModels();

/// Copies of a tag whose ids count up from its own.
std::vector<SimulatedTag> manyTags(int count, const SimulatedTag& first = plainTag());

} // namespace Sim
