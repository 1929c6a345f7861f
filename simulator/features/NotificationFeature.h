#pragma once

#include "DeviceFeature.h"

#include <QSet>

namespace Sim {

/// Knows which notifications the host has activated, and sends only those.
class NotificationFeature : public DeviceFeature
{
public:
    explicit NotificationFeature(SimulatedDevice& device);

    void reset() override { m_active.clear(); }

    bool isActive(quint8 id) const { return m_active.contains(id); }
    void send(quint8 id, const QByteArray& value = {});
    /// The reader has listened on a frequency, in kHz, and taken it.
    void announceChannel(quint32 frequency);

private:
    /// Whether the reader's family and firmware have this notification.
    bool exists(quint8 id) const;
    DeviceReply setActive(QkivByteReader& request, bool active);

    QSet<quint8> m_active;
};

} // namespace Sim
