#pragma once

#include "QkivFrame.h"
#include "QkivTraceModule.h"

#include <array>
#include <vector>

/// Finds the frames in a byte stream, however it is cut into chunks. Whatever is not a good frame
/// is dropped with a trace warning and never costs the frame after it.
class QkivFrameParser : private QkivTraceModule
{
public:
    QkivFrameParser();

    /// The frames that these bytes complete.
    std::vector<QkivFrame> feed(const QByteArray& chunk);

private:
    enum class Mark {
        None,
        SeenK,
        SeenKI
    };

    void beginFrame();
    void dropFrame(const char* reason);
    void takeBodyByte(char byte, std::vector<QkivFrame>& frames);

    Mark m_mark = Mark::None;
    bool m_inFrame = false;
    qint64 m_strayBytes = 0; // since the last frame
    int m_size = 0;
    int m_payloadSize = 0;
    std::array<char, QkivFrame::HeaderSize + QkivFrame::MaxPayloadSize + QkivFrame::CrcSize> m_body{};
};
