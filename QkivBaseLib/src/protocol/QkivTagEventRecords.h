#pragma once

#include <QByteArray>
#include <QMetaType>

#include <optional>

namespace QkivGlobal {

/// One tag read as the wire carries it, with the fields that the reader chose to report.
struct TagEvent
{
    struct Memory
    {
        quint8 bank = 0;
        quint16 address = 0;
        QByteArray data;
    };

    QByteArray tagId;
    std::optional<QByteArray> rssi; ///< one raw byte per channel
    std::optional<Memory> memory;
    std::optional<quint32> trigger;
    std::optional<quint8> antenna;
    std::optional<quint32> frequency; ///< kHz
    std::optional<QByteArray> handle;
    std::optional<quint16> state;
    std::optional<quint8> battery;
    std::optional<QByteArray> pc;
    std::optional<quint8> messageId;
    std::optional<QByteArray> rn16;
    std::optional<QByteArray> nxpBrandId;
    std::optional<QByteArray> applicationData;
};

/// Empty when the payload is malformed or has no tag id.
std::optional<TagEvent> decodeTagEvent(const QByteArray& payload);
QByteArray encodeTagEvent(const TagEvent& event);

} // namespace QkivGlobal

Q_DECLARE_METATYPE(QkivGlobal::TagEvent)
