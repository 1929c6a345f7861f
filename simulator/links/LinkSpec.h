#pragma once

#include <QString>

#include <memory>

namespace Sim {

class DeviceLink;
class ScriptFields;

/// Which link a simulated device is to have.
struct LinkSpec
{
    enum class Kind {
        Tcp,
        Serial,
    };

    Kind kind = Kind::Tcp;
    quint16 port = 0; ///< 0 takes a free one
    QString path;     ///< of the serial port; empty for one in a temporary folder

    void configure(ScriptFields& fields);
    QString kindName() const;
    std::unique_ptr<DeviceLink> create() const;
};

} // namespace Sim
