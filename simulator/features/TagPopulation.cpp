/*
 * Keeps the tags around the reader and gives each a handle when it is added. Scenario items and
 * the add-tag command both go through addFromScript(), which builds one tag from the fields and
 * adds as many as asked. add() and remove() keep m_handles equal to the set of handles in use,
 * which later additions rely on. Both can move the vector's elements, so a reference to a tag does
 * not outlast either.
 */
#include "TagPopulation.h"

#include "ChipCatalogue.h"
#include "QkivBytes.h"

#include <algorithm>

namespace Sim {

namespace {
// Of the 16-bit handles, 0 is none.
constexpr int UniqueHandles = 0xFFFF;
} // namespace

TagPopulation::TagPopulation(SimulatedDevice& device)
    : DeviceFeature(device)
{
    DeviceConsole& console = device.console();
    console.add("tags", {}, "print the tags", [this](ScriptFields&, QStringList& output) { print(output); });
    console.add("add-tag", {"id"}, "add tags; takes the keys of a tag in the scenario",
                [this](ScriptFields& arguments, QStringList&) { addFromScript(arguments); });
    console.add("tag", {"tag"}, "change the tag with this id: tag ID KEY=VALUE ...",
                [this](ScriptFields& arguments, QStringList&) { changeFromScript(arguments); });
    console.add("remove-tag", {"id"}, "remove a tag",
                [this](ScriptFields& arguments, QStringList&) { remove(arguments.require("id").bytes()); });
}

void TagPopulation::configure(ScriptFields& fields)
{
    for (const ScriptValue& item : fields.takeItems("tags")) {
        ScriptFields tag(item);
        addFromScript(tag);
    }
}

void TagPopulation::describe(QStringList& lines) const
{
    lines << QString("tags %1").arg(m_tags.size());
}

void TagPopulation::add(SimulatedTag tag)
{
    if (m_tags.size() == MaxTags)
        throw SimulatorError(QString("a reader takes at most %1 tags").arg(MaxTags));
    // Handles are unique while there are enough of them; past that, as among real tags, some repeat.
    const bool handlesLeft = m_handles.size() < UniqueHandles;
    // The counter starts at 0x1000, so the first handle is 0x1001; after 0xFFFF it wraps to 0,
    // which is skipped. The search ends because a free handle exists while handlesLeft holds, and
    // without it just 0 is passed over.
    do {
        tag.handle = ++m_lastHandle;
    } while (tag.handle == 0 || (handlesLeft && m_handles.contains(tag.handle)));
    m_handles.insert(tag.handle);
    m_tags.push_back(std::move(tag));
}

void TagPopulation::remove(const QByteArray& id)
{
    const auto found = find(id);
    // Copied first, as erase() invalidates the iterator.
    const quint16 handle = found->handle;
    m_tags.erase(found);
    // Once all handles are in use, tags begin to share them, so a handle is freed only with its
    // last bearer.
    if (std::none_of(m_tags.cbegin(), m_tags.cend(),
                     [handle](const SimulatedTag& tag) { return tag.handle == handle; }))
        m_handles.remove(handle);
}

std::vector<SimulatedTag>::iterator TagPopulation::find(const QByteArray& id)
{
    const auto found = std::find_if(m_tags.begin(), m_tags.end(), [&](const auto& tag) { return tag.id() == id; });
    if (found == m_tags.end())
        throw SimulatorError("no tag has the id " + QkivGlobal::bytesToString(id));
    return found;
}

void TagPopulation::addFromScript(ScriptFields& fields)
{
    SimulatedTag first = identity().isActive() ? beaconTag() : plainTag();
    if (const auto model = fields.take("chip"))
        first = model->oneOf(tagModels())();
    first.configure(fields);
    const auto countValue = fields.take("count");
    const qint64 room = MaxTags - qint64(m_tags.size());
    // With no room the range 1 to 0 would be empty, so this case has its own message. Without a
    // count, add() does the refusing.
    if (countValue && room == 0)
        countValue->fail(QString("a reader takes at most %1 tags").arg(MaxTags));
    const int count = countValue ? static_cast<int>(countValue->integer(1, room)) : 1;
    fields.finish();

    // Spread over their rhythm, so that they do not all come and go together.
    const qint64 periodMs = qint64{first.reach.presentMs} + first.reach.absentMs;
    std::vector<SimulatedTag> tags = manyTags(count, first);
    for (int i = 0; i < count; ++i) {
        // With 600 ms present, 300 ms absent and 3 tags, the phases shift by 0, 300 and 600 ms.
        tags[i].reach.phaseMs += periodMs * i / count;
        add(std::move(tags[i]));
    }
}

void TagPopulation::changeFromScript(ScriptFields& fields)
{
    SimulatedTag& target = tag(fields.require("tag").bytes());
    // Works on a copy, so that a field that throws leaves the tag as it was.
    SimulatedTag changed = target;
    changed.configure(fields);
    fields.finish();
    target = std::move(changed);
}

void TagPopulation::print(QStringList& output) const
{
    for (const SimulatedTag& tag : m_tags) {
        output << tag.idText() + (tag.reach.present ? "" : " absent") + (tag.isKilled() ? " killed" : "") +
                      (tag.isReadProtected() ? " read-protected" : "");
    }
}

} // namespace Sim
