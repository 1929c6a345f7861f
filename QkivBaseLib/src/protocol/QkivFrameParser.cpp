#include "QkivFrameParser.h"

#include "QkivCRC.h"

#include <QtEndian>

#include <utility>

namespace {
// Behind the start mark.
constexpr int CommandOffset = 0;
constexpr int SequenceOffset = 2;
constexpr int StatusOffset = 4;
constexpr int LengthOffset = 5;

constexpr int StartMarkSize = sizeof(QkivFrame::StartMark) - 1;
} // namespace

QkivFrameParser::QkivFrameParser()
    : QkivTraceModule("QkivFrameParser")
{
}

std::vector<QkivFrame> QkivFrameParser::feed(const QByteArray& chunk)
{
    std::vector<QkivFrame> frames;
    for (const char byte : chunk) {
        // The search for the start mark runs across frame ends, since a cut frame can end anywhere.
        const Mark before = std::exchange(m_mark, Mark::None);
        if (byte == QkivFrame::StartMark[0])
            m_mark = Mark::SeenK;
        else if (byte == QkivFrame::StartMark[1] && before == Mark::SeenK)
            m_mark = Mark::SeenKI;

        if (before == Mark::SeenKI) {
            if (byte == QkivFrame::StartMark[2]) {
                beginFrame();
                continue;
            }
            // Also the one behind a CRC that ends in the mark's first two bytes: the frame was
            // complete with its last CRC byte, and is taken whether the stuffing byte follows or not.
            if (byte == QkivFrame::StuffByte)
                continue;
            if (m_inFrame)
                dropFrame("wrongly stuffed");
        }
        if (m_inFrame)
            takeBodyByte(byte, frames);
        else
            ++m_strayBytes;
    }
    return frames;
}

void QkivFrameParser::beginFrame()
{
    if (m_inFrame)
        dropFrame("cut");
    // The mark's own first bytes were counted as stray.
    const qint64 noise = std::exchange(m_strayBytes, 0) - (StartMarkSize - 1);
    if (noise > 0 && isTracing())
        warning(QString("Dropped %1 bytes outside of frames").arg(noise));
    m_inFrame = true;
    m_size = 0;
}

void QkivFrameParser::dropFrame(const char* reason)
{
    m_inFrame = false;
    if (isTracing())
        warning(QString("Dropped a frame: %1").arg(reason));
}

void QkivFrameParser::takeBodyByte(char byte, std::vector<QkivFrame>& frames)
{
    const auto wordAt = [this](int offset) { return qFromBigEndian<quint16>(m_body.data() + offset); };

    m_body[m_size++] = byte;
    if (m_size < QkivFrame::HeaderSize)
        return;
    if (m_size == QkivFrame::HeaderSize) {
        m_payloadSize = wordAt(LengthOffset);
        if (m_payloadSize > QkivFrame::MaxPayloadSize)
            dropFrame("too long");
        return;
    }
    const int crcOffset = QkivFrame::HeaderSize + m_payloadSize;
    if (m_size < crcOffset + QkivFrame::CrcSize)
        return;

    if (wordAt(crcOffset) != QkivCRC::calcCRC16(m_body.data(), crcOffset)) {
        dropFrame("wrong checksum");
        return;
    }
    m_inFrame = false;
    frames.push_back({static_cast<Kiv::Command>(wordAt(CommandOffset)), wordAt(SequenceOffset),
                      static_cast<Kiv::Status>(m_body[StatusOffset]),
                      QByteArray(m_body.data() + QkivFrame::HeaderSize, m_payloadSize)});
}
