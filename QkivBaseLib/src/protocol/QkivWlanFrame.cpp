/*
 * Converts between the WLAN module's wire bytes and a command with its payload, and renders frames
 * for the trace without exposing secrets. Decoding relies on a message whose mark, length and
 * checksum have already been matched, while encoding adds all three itself.
 */
#include "QkivWlanFrame.h"

#include "QkivByteReader.h"
#include "QkivByteWriter.h"
#include "QkivCRC.h"

#include <algorithm>
#include <iterator>

namespace {

// The module's commands that set a secret name it by one of these words.
const QLatin1String SecretWords[] = {QLatin1String("phrase"), QLatin1String("key"), QLatin1String("pass")};

} // namespace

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
    // The sum covers mark, command, length and payload, so a frame with an empty payload is 4 + 1
    // + 1 + 0 + 1 = 7 bytes long.
    return frame.u8(QkivCRC::calcXORCS(frame.bytes())).bytes();
}

bool QkivWlanFrame::mayHoldSecret() const
{
    if (command != Request && command != TextOutput)
        return false;
    const QString text = QString::fromUtf8(payload);
    return std::any_of(std::begin(SecretWords), std::end(SecretWords),
                       [&text](QLatin1String word) { return text.contains(word, Qt::CaseInsensitive); });
}

QString QkivWlanFrame::toTraceText(const QByteArray& wire) const
{
    if (!mayHoldSecret())
        return QString::fromLatin1(wire.toHex());
    // Only mark, command and length byte are shown, six bytes that never reach into the payload.
    return QString::fromLatin1(wire.left(HeaderSize).toHex()) + QString(" + %1 bytes, hidden").arg(payload.size());
}
