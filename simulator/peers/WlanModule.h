#pragma once

#include "DeviceFeature.h"
#include "QkivWlanFrame.h"
#include "QkivWlanFrameParser.h"

namespace Sim {

/// A WLAN module in front of the reader. It keeps the line to itself until it is told to switch the
/// reader to the bootloader or to USB; from then on the line speaks the reader protocol.
class WlanModule : public DeviceFeature
{
public:
    using DeviceFeature::DeviceFeature;

    void configure(ScriptFields& fields) override;

    void takeLine();
    bool isInCommandMode() const { return m_commandMode; }

    /// Anything but 0 makes it refuse every command with that code.
    quint8 returnCode = QkivWlanFrame::ReturnCodeOk;
    /// The frames that it has received, checksum included.
    QByteArrayList frames;

private:
    void serveFrame(const QkivWlanFrame& request);
    void carryOut(const QkivWlanFrame& request);
    void sendText(const QByteArray& text);

    QkivWlanFrameParser m_parser;
    bool m_holdsLine = false;
    bool m_commandMode = false;
};

} // namespace Sim
