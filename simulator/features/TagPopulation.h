#pragma once

#include "DeviceFeature.h"
#include "SimulatedTag.h"

#include <QSet>

namespace Sim {

/// The tags around one reader, in the order in which they were added.
class TagPopulation : public DeviceFeature
{
public:
    static constexpr int MaxTags = 100'000;

    explicit TagPopulation(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void describe(QStringList& lines) const override;

    std::vector<SimulatedTag>& tags() { return m_tags; }
    void add(SimulatedTag tag);
    /// These two throw when no tag has the id.
    SimulatedTag& tag(const QByteArray& id) { return *find(id); }
    void remove(const QByteArray& id);

private:
    std::vector<SimulatedTag>::iterator find(const QByteArray& id);
    void addFromScript(ScriptFields& fields);
    void changeFromScript(ScriptFields& fields);
    void print(QStringList& output) const;

    std::vector<SimulatedTag> m_tags;
    QSet<quint16> m_handles;
    quint16 m_lastHandle = 0x1000;
};

} // namespace Sim
