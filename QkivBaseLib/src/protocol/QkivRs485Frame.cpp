/*
 * Builds the frame, ending with a checksum over all bytes before it.
 */
#include "QkivRs485Frame.h"

#include "QkivByteWriter.h"
#include "QkivCRC.h"

QByteArray QkivRs485Frame::encode() const
{
    QkivByteWriter frame;
    frame.raw(Mark).raw(readerId).u8(command);
    return frame.u8(QkivCRC::calcXORCS(frame.bytes())).bytes();
}
