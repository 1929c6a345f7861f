#pragma once

#include "QkivKivVornApplicationReader.h"

/// A reader that carries a byte stream to and from the I²C side of a tag.
class QkivKivVornI2CtoUARTbridgeReader : public QkivKivVornApplicationReader
{
    Q_OBJECT

public:
    using QkivKivVornApplicationReader::QkivKivVornApplicationReader;

    /// The two numbers go to the firmware as they are.
    QkivGlobal::Result startI2Cexchange(const QByteArray& tagId, uint first, uint second);
    QkivGlobal::Result stopI2Cexchange();
    QkivGlobal::Result sendViaI2C(const QByteArray& data);

signals:
    void linkLost();
    void linkEstablished();
    void linkQuality(uchar percent);
    void dataReceived(const QByteArray& data);

protected:
    void handleApplicationInterrupt(const QByteArray& data) override;
};
