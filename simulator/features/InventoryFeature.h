#pragma once

#include "ChannelHopper.h"
#include "DeviceFeature.h"
#include "TagPopulation.h"

#include <QSet>
#include <QTimer>

#include <vector>

namespace Sim {

class RadioFeature;
class TagReporter;

/// Runs inventories: round after round over the tags, at a set rate. It waits for a host that
/// falls behind, so no read that it counts is lost on its side.
class InventoryFeature : public DeviceFeature
{
public:
    /// As a rate: as fast as the link takes them.
    static constexpr int Unthrottled = 0;

    explicit InventoryFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void reset() override
    {
        m_pulse.stop();
        m_heldReads.clear();
    }
    void describe(QStringList& lines) const override;

    bool isScanning() const { return m_pulse.isActive(); }
    /// Over all inventories, those given to sendRead included.
    qint64 readsSent() const { return m_readsSent; }
    void sendRead(const QkivGlobal::TagEvent& event);

    int readsPerSecond = 200;
    /// An inventory sends this many reads and then finds nothing more.
    std::optional<int> readLimit;
    /// Keeps the reads of an inventory and sends them all when the host stops it, just before the
    /// reply: the reads reach the host late, in one batch.
    bool holdsReadsUntilStopped = false;

private:
    DeviceReply start(QkivByteReader& request);
    void finish();
    void pulse();
    void earnReads();
    /// Returns false when a whole round has found nothing.
    bool step(const TagReporter& reporter);
    void beginRound();
    void endRound();
    bool wants(const SimulatedTag& tag) const;
    void report(const QkivGlobal::TagEvent& event, const SimulatedTag& tag);
    void sendHeldReads();

    TagPopulation& m_population;
    const RadioFeature& m_radio;
    ChannelHopper m_hopper;
    QTimer m_pulse;
    std::optional<qint64> m_endMs;
    qint64 m_lastPulseMs = 0;
    double m_dueReads = 0;
    quint8 m_mode = 0;
    quint8 m_handler = 0;

    bool m_inRound = false;
    bool m_roundFoundTag = false;
    std::size_t m_visited = 0;   // tags in this round
    std::size_t m_firstTag = 0;  // of each round; moves on when the reader stops after one tag
    QSet<QByteArray> m_seenTags; // ids, in this inventory: handles may repeat in a large population
    qint64 m_inventoryReads = 0;
    std::vector<QkivGlobal::TagEvent> m_heldReads;
    qint64 m_readsSent = 0;
};

} // namespace Sim
