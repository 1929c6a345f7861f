#pragma once

#include "QkivKivTeskReader.h"

/// A raw radio frame.
struct TESK_DIRECT_CC110X_MESSAGE
{
    uchar count = 0;
    uchar hardwareId = 0;
    short rssi = 0;
    uchar lqi = 0;
    QByteArray data; ///< descrambled
    QByteArray raw;  ///< the whole report
};

/// A message of the radio's MAC layer.
struct TESK_DIRECT_MAC_MESSAGE
{
    uchar length = 0;
    short rssi = 0;
    uchar lqi = 0;
    QByteArray source;
    bool addressed = false;
    QByteArray destination;
    QByteArray data;
    QByteArray raw; ///< the whole report
};

Q_DECLARE_METATYPE(TESK_DIRECT_CC110X_MESSAGE)
Q_DECLARE_METATYPE(TESK_DIRECT_MAC_MESSAGE)

/// An active reader whose firmware hands the radio to the host, frame by frame.
class QkivKivTeskDirectModeReader : public QkivKivTeskReader
{
    Q_OBJECT

public:
    enum MacType : uchar {
        MAC_BROADCAST = 0,
        MAC_POINT_TO_POINT = 1,
        MAC_POINT_TO_POINT_SECURE = 2,
    };

    using QkivKivTeskReader::QkivKivTeskReader;

    /// The payload has at most 255 bytes.
    QkivGlobal::Result directSendMacFrame(const QByteArray& destination, uchar macType, const QByteArray& payload);

signals:
    void newCC110XMessage(const TESK_DIRECT_CC110X_MESSAGE& message);
    void newMacMessage(const TESK_DIRECT_MAC_MESSAGE& message);

protected:
    void handleApplicationInterrupt(const QByteArray& data) override;

private:
    void takeRadioFrame(const QByteArray& report);
    void takeMacMessage(const QByteArray& report);
};
