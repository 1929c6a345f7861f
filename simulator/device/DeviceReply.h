#pragma once

#include "QkivByteWriter.h"
#include "QkivCommands.h"

namespace Sim {

using Kiv::Command;
using Kiv::Status;

/// What a command handler answers. It converts from a status and from a payload.
struct DeviceReply
{
    DeviceReply(Status status = Status::Ok)
        : status(status)
    {
    }
    DeviceReply(QByteArray payload)
        : payload(std::move(payload))
    {
    }
    DeviceReply(const QkivByteWriter& writer)
        : payload(writer.bytes())
    {
    }

    static DeviceReply none()
    {
        DeviceReply reply;
        reply.withheld = true;
        return reply;
    }

    bool ok() const { return status == Status::Ok; }

    Status status = Status::Ok;
    QByteArray payload;
    int delayMs = 0;
    bool announcesDelay = false; ///< "pending" replies bridge the delay
    bool corrupt = false;        ///< fails the CRC
    bool withheld = false;
};

} // namespace Sim
