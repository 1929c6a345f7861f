#pragma once

#include "QkivCommands.h"

#include <QByteArray>
#include <QString>

/// One request, reply or interrupt of the reader protocol.
struct QkivFrame
{
    static constexpr char StartMark[] = "KIV";
    static constexpr char StuffByte = 0x00;
    static constexpr int HeaderSize = 7; ///< between the start mark and the payload
    static constexpr int CrcSize = 2;
    static constexpr int MaxPayloadSize = 2048;

    Kiv::Command command{};
    quint16 sequence = 0;
    Kiv::Status status = Kiv::Status::Ok;
    QByteArray payload;

    /// The bytes on the wire; none when the payload is too long.
    QByteArray encode() const;

    /// For the trace: leaves out a payload that could hold a tag password.
    QString toTraceText() const;
};
