#include "ChipCatalogue.h"

#include "Em4325Chip.h"
#include "NxpChip.h"
#include "Sl900aChip.h"

namespace Sim {
namespace {

QByteArray successor(QByteArray id)
{
    for (int i = id.size() - 1; i >= 0; --i) {
        id[i] = static_cast<char>(id.at(i) + 1);
        if (id.at(i) != 0)
            break;
    }
    return id;
}

} // namespace

const QMap<QString, SimulatedTag (*)()>& tagModels()
{
    static const QMap<QString, SimulatedTag (*)()> models = {
        {"beacon", beaconTag},
        {"em4325", [] { return em4325Tag(); }},
        {"gen2", plainTag},
        {"nxp", [] { return nxpTag(); }},
        {"sl900a", [] { return sl900aTag(); }},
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
    constexpr quint32 UcodeG2ilPlus = 0xE2006807;
    NxpChip chip(UcodeG2ilPlus, 0);
    chip.configWord = configWord;
    SimulatedTag tag(chip);
    tag.reported.nxpBrandId = hexBytes("AA-AA");
    return tag.withId(hexBytes("E2-00-68-07-00-00-00-00-00-00-00-01"));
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
    SimulatedTag tag{TagChip()};
    tag.reported.trigger = 0;
    tag.reported.state = 0;
    tag.reported.battery = 90;
    return tag.withId(hexBytes("00-00-10-01"));
}

std::vector<SimulatedTag> manyTags(int count, const SimulatedTag& first)
{
    std::vector<SimulatedTag> tags(count, first);
    for (int i = 1; i < count; ++i)
        tags[i].withId(successor(tags[i - 1].id()));
    return tags;
}

} // namespace Sim
