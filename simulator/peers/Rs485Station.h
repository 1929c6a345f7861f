#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// The reader as a station on an RS485 line. It obeys the frames that bear its id, and speaks the
/// reader protocol only while it is activated.
class Rs485Station : public DeviceFeature
{
public:
    using DeviceFeature::DeviceFeature;

    void configure(ScriptFields& fields) override;

    void joinLine(const QByteArray& readerId);

    /// The good frames on the line, whichever station they were for.
    QByteArrayList frames;

private:
    void take(char byte);
    void carryOut(quint8 command);
    void sendTagIds();

    QByteArray m_readerId;
    QByteArray m_recent; // the last bytes, as many as a frame has
    bool m_activated = false;
};

} // namespace Sim
