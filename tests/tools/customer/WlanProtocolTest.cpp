/*
 * Checks the framing of the WLAN protocol and the handler that speaks it over a serial port. A
 * frame is the mark WLAN, a command byte, a length byte, the payload and the XOR of all bytes
 * before: for command 02 with no payload that gives 0x16. Line joins the handler to a simulated
 * module whose recorded frames show what was sent; answerWith swaps that module for fixed bytes,
 * to judge how replies are taken.
 */
#include "QkivDevices.h"
#include "QkivProtocolHandlerWLAN.h"
#include "SimulatedReader.h"
#include "TestRunner.h"
#include "TraceRecorder.h"
#include "WlanModule.h"

using namespace QkivGlobal;
using namespace Sim;

namespace {

/// A handler on the serial port of a simulated module.
struct Line
{
    QByteArrayList frames() const
    {
        return device.with<WlanModule>([](WlanModule& module) { return module.frames; });
    }
    /// In place of the module.
    void answerWith(const QByteArray& bytes)
    {
        // bytes is captured by value because the callback outlives this call. It answers each
        // chunk that comes in, whatever it holds.
        device.call([&](SimulatedDevice& peer) {
            peer.onBytes([&peer, bytes](const QByteArray&) {
                peer.sendBytes(bytes);
                return true;
            });
        });
    }

    // The device is declared before the handler, which needs its address to open the port, and is
    // destroyed after it.
    SimulatedReader device{
        passiveReader().overSerialPort().with<WlanModule>([](WlanModule& module) { module.takeLine(); })};
    QkivProtocolHandlerWLAN handler{QkivDevices::openSerial(device.address(), 115200).release(), DEVICE_SERIAL};
};

} // namespace

class WlanProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void findsFramesInAnyChunking_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QByteArray>("found");
        const QByteArray stop = hexBytes("574C414E020016");
        // 255 is the most the length byte can state. The payload ends in WLA, so marks, whole and
        // cut, must not be taken for a new frame.
        const QByteArray longest = QkivWlanFrame{0x05, QByteArray("WLAN").repeated(64).left(255)}.encode();
        QTest::newRow("two frames") << stop + hexBytes("574C414E050361626372") << stop.chopped(1) + "|WLAN\5\3abc";
        // A W that breaks a half-read mark can itself begin the next one, so the last W before LAN
        // must count.
        QTest::newRow("a W breaks the mark") << "xWLAWW" + stop << stop.chopped(1);
        QTest::newRow("bad checksum") << hexBytes("574C414E02010018") + stop << stop.chopped(1);
        QTest::newRow("marks in the longest payload") << longest << longest.chopped(1);
    }

    void findsFramesInAnyChunking()
    {
        QFETCH(QByteArray, stream);
        QTEST(QkivWlanFrameParser().feed(stream).join('|'), "found");

        QkivWlanFrameParser parser;
        QByteArrayList messages;
        for (const char byte : stream)
            messages += parser.feed(QByteArray(1, byte));
        QTEST(messages.join('|'), "found");
    }

    void sendsEachCommandButNoOverlongRequest()
    {
        Line line;
        QCOMPARE(line.handler.startCommandMode(9600), RES_OK);
        QCOMPARE(line.handler.sendRequest("ä"), RES_OK);
        // The letter takes two bytes in UTF-8, so 128 of them make 256, one more than the length
        // byte holds. No frame of it appears in the list below.
        QCOMPARE(line.handler.sendRequest(QString("ä").repeated(128)), RES_ERROR);
        QCOMPARE(line.handler.stopCommandMode(), RES_OK);
        QCOMPARE(line.handler.doFactoryReset(), RES_OK);
        QCOMPARE(line.handler.switchToAdHoc(), RES_OK);
        QCOMPARE(line.handler.switchToUSB(), RES_OK);
        QCOMPARE(line.frames().join().toHex(), "574c414e010400002580b4574c414e0402c3a475574c414e020016"
                                               "574c414e110005574c414e120006574c414e130007");
    }

    void judgesTheReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << hexBytes("574C414E02010017") << int(RES_OK);
        QTest::newRow("refused") << hexBytes("574C414E02010116") << int(RES_ERROR);
        QTest::newRow("empty") << hexBytes("574C414E020016") << int(RES_ERROR);
        // A well-formed reply to command 01 does not answer the stop command 02, so the call ends
        // with no response and not with an error.
        QTest::newRow("to another command") << hexBytes("574C414E01010014") << int(RES_NO_RESPONSE);
    }

    void judgesTheReply()
    {
        QFETCH(QByteArray, reply);
        Line line;
        line.answerWith(reply);
        QTEST(int(line.handler.stopCommandMode()), "result");
    }

    void tracesNoPassphraseNorItsEcho()
    {
        const TraceRecorder trace;
        Line line;
        QStringList texts;
        // context is destroyed before texts and line, which cuts the connection before the list it
        // writes to is gone.
        const QObject context;
        connect(&line.handler, &QkivProtocolHandlerWLAN::receivedResponse, &context,
                [&](const QString& text) { texts << text; });
        QCOMPARE(line.handler.startCommandMode(9600), RES_OK);
        for (const char* request : {"set wlan phrase Sesame-1234", "set wlan key 0badc0ffee", "get wlan"})
            QCOMPARE(line.handler.sendRequest(request), RES_OK);
        QTRY_VERIFY(texts.join('|').contains("get wlan"));
        // The echo did reach the listener, so its absence from the trace is not for want of an
        // echo.
        QVERIFY(texts.join('|').contains("Sesame-1234"));

        for (const QByteArray& secret : {QByteArray("Sesame-1234"), QByteArray("0badc0ffee")}) {
            QVERIFY2(!trace.contains(secret), qUtf8Printable(trace.lines().join('\n')));
            QVERIFY2(!trace.contains(secret.toHex()), qUtf8Printable(trace.lines().filter(secret.toHex()).join("\n")));
        }
        // Only mark, command and length are shown: 0x1b is the 27 bytes of the first request.
        QVERIFY(trace.contains("Sending: 574c414e041b + 27 bytes, hidden"));
        // What holds no secret is traced whole, so that the trace still shows the dialogue.
        QVERIFY(trace.contains("Sending: " + QkivWlanFrame{QkivWlanFrame::Request, "get wlan"}.encode().toHex()));
        QVERIFY(trace.contains("Received: get wlan"));
    }

    void takesNoStaleReplyAndCutsTextAtAZeroByte()
    {
        Line line;
        QStringList texts;
        const QObject context;
        connect(&line.handler, &QkivProtocolHandlerWLAN::receivedResponse, &context,
                [&](const QString& text) { texts << text; });
        line.answerWith(hexBytes("574C414E02010017").repeated(2) + QkivWlanFrame{0x05, hexBytes("61620063")}.encode());
        QCOMPARE(line.handler.stopCommandMode(), RES_OK);
        // The text frame follows the surplus reply in the stream, so its arrival shows that the
        // surplus was received too. The next command gets no bytes, and taking the old reply for
        // it would return RES_OK.
        QTRY_COMPARE(texts, QStringList("ab"));

        line.answerWith({});
        QCOMPARE(line.handler.stopCommandMode(), RES_NO_RESPONSE);

        line.device.dropLink();
        QTRY_VERIFY(line.handler.deviceRemoved());
        QCOMPARE(line.handler.stopCommandMode(), RES_DEVICE_REMOVED);
    }
};

VESMIRA_TEST(WlanProtocolTest)
#include "WlanProtocolTest.moc"
