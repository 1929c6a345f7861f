/*
 * Sends commands to a WLAN module and turns its answers into results. The named commands go
 * through execute, which sends a frame with send2Reader and then blocks on the reply queue, where
 * a reply is found by its command byte. On the receiving side computeData cuts the byte stream
 * into messages, and computeMessage either queues a message as a reply or emits it as text. The
 * reply queue is where the two sides meet.
 */
#include "QkivProtocolHandlerWLAN.h"

#include "QkivByteReader.h"
#include "QkivByteWriter.h"
#include "QkivWlanFrame.h"

using namespace QkivGlobal;

namespace {
constexpr uint FactoryResetTimeOutMs = 15000;

constexpr int CommandTraceLevel = 6;
constexpr int TextTraceLevel = 7;
constexpr int FrameTraceLevel = 8;
} // namespace

QkivProtocolHandlerWLAN::QkivProtocolHandlerWLAN(QIODevice* device, DeviceType type, QObject* parent)
    : QkivProtocolHandler(device, type, parent)
{
    setInitialized();
}

QkivProtocolHandlerWLAN::~QkivProtocolHandlerWLAN()
{
    // Closed here because, once this body has ended, m_parser is destroyed and virtual calls no
    // longer reach the overrides of this class.
    close();
}

Result QkivProtocolHandlerWLAN::startCommandMode(quint32 baudrate)
{
    return execute("Start Command Mode", "start the command mode", QkivWlanFrame::StartCommandMode,
                   QkivByteWriter().u32(baudrate).bytes());
}

Result QkivProtocolHandlerWLAN::stopCommandMode()
{
    return execute("Stop Command Mode", "stop the command mode", QkivWlanFrame::StopCommandMode);
}

Result QkivProtocolHandlerWLAN::sendRequest(const QString& request)
{
    return execute("Send Request", "a request", QkivWlanFrame::Request, request.toUtf8());
}

Result QkivProtocolHandlerWLAN::switchToBootloader()
{
    return execute("Switch To Bootloader", "switch to the bootloader", QkivWlanFrame::SwitchToBootloader);
}

Result QkivProtocolHandlerWLAN::doFactoryReset()
{
    return execute("Do Factory Reset", "do a factory reset", QkivWlanFrame::FactoryReset);
}

Result QkivProtocolHandlerWLAN::switchToAdHoc()
{
    return execute("Switch to AdHoc", "switch to ad hoc mode", QkivWlanFrame::SwitchToAdHoc);
}

Result QkivProtocolHandlerWLAN::switchToUSB()
{
    return execute("Switch To USB", "switch to USB", QkivWlanFrame::SwitchToUsb);
}

Result QkivProtocolHandlerWLAN::send2Reader(uchar command, const QByteArray& payload)
{
    if (deviceRemoved())
        return RES_DEVICE_REMOVED;
    const QkivWlanFrame request{command, payload};
    const QByteArray frame = request.encode();
    // An empty encoding means that no frame could be built, and then nothing is sent.
    if (frame.isEmpty())
        return RES_ERROR;

    // Must come before the send. A late reply to an earlier frame of this command could otherwise
    // pass for the answer to this one, while clearing after the send could throw away a quick
    // genuine answer.
    replies().clearMessage(command);
    trc(FrameTraceLevel, [&] { return "Sending: " + request.toTraceText(frame); });
    return send(frame) ? RES_OK : RES_ERROR;
}

Result QkivProtocolHandlerWLAN::execute(const QString& name, const QString& aim, uchar command,
                                        const QByteArray& payload)
{
    trc(CommandTraceLevel, name + " - Trying to " + aim);
    if (const Result sent = send2Reader(command, payload); sent != RES_OK) {
        trc(CommandTraceLevel, name + " - NOK - Send");
        return sent;
    }

    // Tells a reply without payload apart from no reply at all, which the returned bytes alone
    // could not show.
    bool replied = false;
    const uint waitMs = command == QkivWlanFrame::FactoryReset ? FactoryResetTimeOutMs : timeOut();
    QkivByteReader reply(replies().waitForMessage(command, waitMs, &replied));
    if (!replied) {
        trc(CommandTraceLevel, name + " - NOK - Resp");
        return deviceRemoved() ? RES_DEVICE_REMOVED : RES_NO_RESPONSE;
    }

    // An empty payload makes this read fail, so the reader's state is tested along with the code.
    // Further bytes after the first are ignored.
    const uchar code = reply.u8();
    const bool ok = reply.ok() && code == QkivWlanFrame::ReturnCodeOk;
    trc(CommandTraceLevel,
        name + (ok ? " - OK : RetCode = " : " - NOK : RetCode = ") + QString::asprintf("%02x", code));
    return ok ? RES_OK : RES_ERROR;
}

QString QkivProtocolHandlerWLAN::describeReceived(const QByteArray& received) const
{
    return QString("%1 bytes").arg(received.size());
}

void QkivProtocolHandlerWLAN::computeData(const QByteArray& received)
{
    for (const QByteArray& message : m_parser.feed(received))
        computeMessage(message);
}

void QkivProtocolHandlerWLAN::computeMessage(const QByteArray& message)
{
    const QkivWlanFrame frame = QkivWlanFrame::decode(message);
    trc(FrameTraceLevel, [&] { return "Received " + frame.toTraceText(message); });
    // Text output answers no command, so it bypasses the reply queue and goes out as a signal
    // instead.
    if (frame.command != QkivWlanFrame::TextOutput) {
        replies().enqueMessage(frame.command, frame.payload);
        return;
    }
    const QString text = QString::fromUtf8(frame.payload.constData()); // up to the first zero byte
    // Only the trace hides the text; the signal below carries it in full.
    trc(TextTraceLevel, [&] {
        return "Received: " +
               (frame.mayHoldSecret() ? QString("%1 bytes of text, hidden").arg(frame.payload.size()) : text);
    });
    emit receivedResponse(text);
}
