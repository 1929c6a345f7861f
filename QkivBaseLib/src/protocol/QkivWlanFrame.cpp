#include "QkivWlanFrame.h"

#include "QkivByteReader.h"
#include "QkivByteWriter.h"
#include "QkivCRC.h"

QkivWlanFrame QkivWlanFrame::decode(const QByteArray& message)
{
    QkivByteReader fields(message.mid(MarkSize));
    return {fields.u8(), fields.blob()};
}

QByteArray QkivWlanFrame::encode() const
{
    QkivByteWriter frame;
    if (!frame.raw(Mark).u8(command).blob(payload).ok())
        return {};
    return frame.u8(QkivCRC::calcXORCS(frame.bytes())).bytes();
}
