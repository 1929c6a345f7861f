/*
 * Assembles frames byte by byte in one buffer that survives between calls: first the mark, then
 * everything up to the announced length, then the checksum, which is compared but not stored.
 */
#include "QkivWlanFrameParser.h"

#include "QkivCRC.h"
#include "QkivWlanFrame.h"

QkivWlanFrameParser::QkivWlanFrameParser()
    : QkivTraceModule("QkivProtocolHandler")
{
}

QByteArrayList QkivWlanFrameParser::feed(const QByteArray& chunk)
{
    QByteArrayList messages;
    for (const char byte : chunk) {
        if (m_rxBuffer.size() < QkivWlanFrame::MarkSize) {
            takeMarkByte(byte);
        } else if (!awaitsChecksum()) {
            m_rxBuffer.append(byte);
        } else {
            if (static_cast<uchar>(byte) == QkivCRC::calcXORCS(m_rxBuffer))
                messages.append(m_rxBuffer);
            else
                trc(0, "CHECKSUM NOK!!");
            m_rxBuffer.clear();
        }
    }
    return messages;
}

void QkivWlanFrameParser::takeMarkByte(char byte)
{
    // The byte that breaks one mark may begin the next.
    if (byte != QkivWlanFrame::Mark[m_rxBuffer.size()])
        m_rxBuffer.clear();
    // After "WL", a "W" clears the buffer and is then kept as the first byte of a new mark.
    if (byte == QkivWlanFrame::Mark[m_rxBuffer.size()])
        m_rxBuffer.append(byte);
}

bool QkivWlanFrameParser::awaitsChecksum() const
{
    const int payloadCount = m_rxBuffer.size() - QkivWlanFrame::HeaderSize;
    // The first test keeps at() from reading a length byte that has not arrived. With a length of
    // 3 this turns true at 9 buffered bytes, with 0 at 6.
    return payloadCount >= 0 && payloadCount == static_cast<uchar>(m_rxBuffer.at(QkivWlanFrame::HeaderSize - 1));
}
