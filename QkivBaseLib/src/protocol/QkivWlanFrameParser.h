#pragma once

#include "QkivTraceModule.h"

#include <QByteArrayList>

/// Finds the WLAN module's frames in a byte stream, however it is cut into chunks.
class QkivWlanFrameParser : private QkivTraceModule
{
public:
    QkivWlanFrameParser();

    /// The good frames that these bytes complete, each without its checksum.
    QByteArrayList feed(const QByteArray& chunk);

private:
    void takeMarkByte(char byte);
    bool awaitsChecksum() const;

    QByteArray m_rxBuffer; // the frame so far, from its "W" on
};
