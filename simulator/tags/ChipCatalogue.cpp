/*
 * Assembles the ready-made tags and lists them by model name. A typical function sets up a chip,
 * wraps it in a SimulatedTag, which clones it, and then gives the tag its id. NXP models go
 * through tagWith and tags for active readers through beaconWith, which add the values to be
 * reported with a read. Since the tag holds a clone, chip settings have to be made before the
 * wrapping.
 */
#include "ChipCatalogue.h"

#include "ByteMemoryChip.h"
#include "Em4325Chip.h"
#include "G2ilChip.h"
#include "Sl900aChip.h"
#include "UcodeI2cChip.h"

namespace Sim {
namespace {

// Counts up by one with the last byte as the lowest. A byte that wraps to 0 carries into the one
// before it, so 00-00-00-FF becomes 00-00-01-00. An id of all FF wraps to all zeros, and an empty
// one stays empty.
QByteArray successor(QByteArray id)
{
    for (int i = id.size() - 1; i >= 0; --i) {
        id[i] = static_cast<char>(id.at(i) + 1);
        if (id.at(i) != 0)
            break;
    }
    return id;
}

/// An NXP chip with nothing special but the meaning of its configuration word.
struct UcodeModel
{
    quint32 tid;
    int userBytes;
    // Bits of the configuration word that a write cannot toggle. With 0xD7BE, for example, the
    // bits in 0x2841 remain changeable.
    quint16 fixedBits;
};

constexpr UcodeModel G2imPlus{0xE200680B, 40, 0xF000};
constexpr UcodeModel Ucode7{0xE2006810, 0, 0xD7BE};
constexpr UcodeModel Ucode8{0xE2006894, 0, 0xE6BE};
constexpr UcodeModel UcodeDna{0xE2006F92, 384, 0xD7BE};

/// Its id begins as its TID does.
SimulatedTag tagWith(NxpChip&& chip, quint16 configWord = 0)
{
    constexpr int ModelSize = 4;
    // This must come before the tag is made, because the tag clones the chip. The clone is
    // virtual, so a G2ilChip or UcodeI2cChip passed as NxpChip keeps its real type.
    chip.configWord = configWord;
    SimulatedTag tag(chip);
    tag.reported.nxpBrandId = hexBytes("AA-AA");
    // Four TID bytes and eight more give a 12-byte id, for Ucode7 E2-00-68-10 followed by seven
    // zeros and 01.
    return tag.withId(chip.memory(Bank::Tid).left(ModelSize) + hexBytes("00-00-00-00-00-00-00-01"));
}

SimulatedTag ucodeTag(const UcodeModel& model)
{
    NxpChip chip(model.tid, model.userBytes);
    chip.fixedBits = model.fixedBits;
    return tagWith(std::move(chip));
}

/// It reports a trigger only when it is given one.
SimulatedTag beaconWith(const TagChip& chip, const QByteArray& id)
{
    SimulatedTag tag(chip);
    tag.reported.state = 0;
    tag.reported.battery = 90;
    return tag.withId(hexBytes(id));
}

} // namespace

const QMap<QString, SimulatedTag (*)()>& tagModels()
{
    // Built once, on the first call. The map holds functions, not tags, so a lookup has to be
    // called and gives a fresh tag each time. The lambdas are needed where a function has
    // parameters, since default arguments are not part of a function pointer.
    static const QMap<QString, SimulatedTag (*)()> models = {
        {"active", activeTag},
        {"beacon", beaconTag},
        {"em4325", [] { return em4325Tag(); }},
        {"g2im", [] { return ucodeTag(G2imPlus); }},
        {"gen2", plainTag},
        {"gsm", gsmTag},
        {"nxp", [] { return nxpTag(); }},
        {"sl900a", [] { return sl900aTag(); }},
        {"ucode-dna", [] { return ucodeTag(UcodeDna); }},
        {"ucode-i2c", [] { return ucodeI2cTag(); }},
        {"ucode7", [] { return ucodeTag(Ucode7); }},
        {"ucode8", [] { return ucodeTag(Ucode8); }},
    };
    return models;
}

SimulatedTag plainTag()
{
    constexpr quint32 Monza4Qt = 0xE2801105;
    constexpr int UserBytes = 64;
    return SimulatedTag(Gen2Chip(Monza4Qt, UserBytes)).withId(hexBytes("30-74-25-7B-F7-19-4E-40-00-00-1A-85"));
}

SimulatedTag nxpTag(quint16 configWord)
{
    return tagWith(G2ilChip(), configWord);
}

SimulatedTag ucodeI2cTag(quint16 configWord)
{
    return tagWith(UcodeI2cChip(), configWord);
}

SimulatedTag em4325Tag(double temperature)
{
    Em4325Chip chip;
    chip.temperature = temperature;
    return SimulatedTag(chip).withId(hexBytes("E2-00-B0-40-00-00-00-00-00-00-00-01"));
}

SimulatedTag sl900aTag(quint16 sensorValue)
{
    Sl900aChip chip;
    chip.sensorValue = sensorValue;
    return SimulatedTag(chip).withId(hexBytes("E2-02-F9-00-00-00-00-00-00-00-00-01"));
}

SimulatedTag beaconTag()
{
    return beaconWith(TagChip(), "00-00-10-01");
}

SimulatedTag activeTag()
{
    return beaconWith(ByteMemoryChip::withUserBanks(), "04-00-00-2A");
}

SimulatedTag gsmTag()
{
    return beaconWith(ByteMemoryChip::withGsmAndGps(), "01-00-00-07");
}

std::vector<SimulatedTag> manyTags(int count, const SimulatedTag& first)
{
    std::vector<SimulatedTag> tags(count, first);
    // The first tag keeps its id and the others follow their predecessor, so three plain tags end
    // in 1A-85, 1A-86 and 1A-87.
    for (int i = 1; i < count; ++i)
        tags[i].withId(successor(tags[i - 1].id()));
    return tags;
}

} // namespace Sim
