/*
 * Plays a WLAN module that holds the line. Received bytes pass through m_parser to serveFrame,
 * which records each frame, answers it with a return code and lets carryOut act only if that code
 * is the good one. The acknowledgement therefore precedes any text output.
 */
#include "WlanModule.h"

namespace Sim {

namespace {
constexpr quint8 NotInCommandMode = 0x01;
}

void WlanModule::configure(ScriptFields& fields)
{
    if (const auto fitted = fields.take("wlanModule")) {
        // Reached only when the key is given: false releases a line taken earlier, while an absent
        // key changes nothing.
        m_holdsLine = false;
        if (fitted->flag())
            takeLine();
    }
    fields.read("wlanReturnCode", returnCode);
}

void WlanModule::takeLine()
{
    m_holdsLine = true;
    device().onBytes([this](const QByteArray& received) {
        // The handler stays registered after a switch, and this result is how it stands aside.
        if (!m_holdsLine)
            return false;
        for (const QByteArray& message : m_parser.feed(received))
            serveFrame(QkivWlanFrame::decode(message));
        return true;
    });
}

void WlanModule::serveFrame(const QkivWlanFrame& request)
{
    frames << request.encode();
    // A request outside command mode gets 0x01 whatever returnCode says. With returnCode 5, such a
    // request is answered with 1, and every other command with 5.
    const quint8 code = request.command == QkivWlanFrame::Request && !m_commandMode ? NotInCommandMode : returnCode;
    device().sendBytes(QkivWlanFrame{request.command, QkivByteWriter().u8(code).bytes()}.encode());
    if (code == QkivWlanFrame::ReturnCodeOk)
        carryOut(request);
}

void WlanModule::carryOut(const QkivWlanFrame& request)
{
    switch (request.command) {
    case QkivWlanFrame::StartCommandMode:
        m_commandMode = true;
        sendText("ready\r\n");
        break;
    case QkivWlanFrame::StopCommandMode:
        m_commandMode = false;
        break;
    case QkivWlanFrame::Request:
        sendText(request.payload);
        sendText("done\r\n");
        break;
    case QkivWlanFrame::SwitchToBootloader:
        identity().system = QkivGlobal::SYSTEM_BOOTLOADER;
        m_holdsLine = false;
        break;
    case QkivWlanFrame::SwitchToUsb:
        m_holdsLine = false;
        break;
    }
}

void WlanModule::sendText(const QByteArray& text)
{
    device().sendBytes(QkivWlanFrame{QkivWlanFrame::TextOutput, text}.encode());
}

} // namespace Sim
