#pragma once

#include <QByteArray>
#include <QString>

/// A frame of the WLAN module's protocol, the same in both directions: "WLAN", the command, the
/// payload's length, the payload, and the XOR of all of these.
struct QkivWlanFrame
{
    enum Command : uchar {
        StartCommandMode = 0x01,
        StopCommandMode = 0x02,
        Request = 0x04,
        TextOutput = 0x05, ///< only from the module, and never a reply
        SwitchToBootloader = 0x10,
        FactoryReset = 0x11,
        SwitchToAdHoc = 0x12,
        SwitchToUsb = 0x13,
    };

    static constexpr char Mark[] = "WLAN";
    static constexpr int MarkSize = sizeof(Mark) - 1;
    static constexpr int HeaderSize = MarkSize + 2;
    /// The first payload byte of a reply that means success.
    static constexpr uchar ReturnCodeOk = 0;

    /// Takes a message as QkivWlanFrameParser gives it.
    static QkivWlanFrame decode(const QByteArray& message);
    /// Empty when the payload is longer than the length byte can tell.
    QByteArray encode() const;

    /// Whether the payload is text that may carry a passphrase or a key: a request that sets one,
    /// or the module's echo of it.
    bool mayHoldSecret() const;
    /// The frame as it was sent or received, in hexadecimal; a payload that may hold a secret is
    /// left out and only counted.
    QString toTraceText(const QByteArray& wire) const;

    uchar command = 0;
    QByteArray payload;
};
