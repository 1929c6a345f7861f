#include "Bench.h"
#include "QkivKivScanner.h"
#include "QkivKivTeskDirectModeReader.h"
#include "QkivKivVornFemtorReader.h"
#include "QkivKivVornHidKeyboardReader.h"
#include "QkivKivVornI2CtoUARTbridgeReader.h"
#include "QkivKivVornPlovarReader.h"
#include "QkivKivVornPrandelAppReader.h"
#include "QkivKivVornQuarvelDiagReader.h"
#include "QkivKivVornStennicReader.h"
#include "QkivKivVornZORVBuzzerAppReader.h"
#include "TestRunner.h"

using namespace QkivGlobal;
using namespace Sim;

class ReaderApplicationsTest : public QObject
{
    Q_OBJECT

    static ReaderSpec accepting(ReaderSpec spec, quint8 application)
    {
        return spec.withApplication(application).withFault(CommandFault::on(Command::Application).answer(Status::Ok));
    }

    /// The settings must go out as these bytes and be read from them, but from no fewer.
    template <typename Reader>
    void verifySettings(quint8 application, const typename Reader::SETTINGS& settings, const char* hex,
                        quint16 revision = 1)
    {
        const QByteArray bytes = hexBytes(hex);
        Bench bench(accepting(passiveReader().withSoftwareRevision(revision << 16 | 0x0230), application));
        Reader* reader = bench.reader<Reader>();
        QCOMPARE(reader->setSettings(settings), RES_OK);

        typename Reader::SETTINGS answer;
        bench.device().answerOnce(Command::Application, QByteArray(bytes + "future"));
        QCOMPARE(reader->getSettings(answer), RES_OK);
        bench.device().answerOnce(Command::Application, bytes.chopped(1));
        QCOMPARE(reader->getSettings(answer), RES_ERROR);
        QCOMPARE(reader->setSettings(answer), RES_OK);

        const QByteArray get = hexBytes("00");
        const QByteArray set = hexBytes("01") + bytes;
        QCOMPARE(bench.device().payloads(Command::Application), (QByteArrayList{set, get, get, set}));
    }

private slots:
    void exchangesSettings()
    {
        verifySettings<QkivKivVornQuarvelDiagReader>(16, {true, false, 2, 0x0304, "ab", "pass", 5, 6, 7},
                                                     "01 00 02 0304 02 6162 70617373 0005 0006 0007");
        verifySettings<QkivKivVornFemtorReader>(17, {true, 0x0203}, "01 0203");
        verifySettings<QkivKivVornHidKeyboardReader>(20, {1, 2, false, true, 0x03040506}, "0001 0002 00 01 03040506");
        verifySettings<QkivKivVornPlovarReader>(21, {1, 0x0203}, "01 0203");
        verifySettings<QkivKivVornStennicReader>(22, {0x01020304}, "01020304");
        verifySettings<QkivKivVornZORVBuzzerAppReader>(23, {0x0102}, "0102");
        const QkivKivVornPrandelAppReader::SETTINGS dongle = {9, 2, 1, 3, 0, 4, 5, 6, 1, 0, 1};
        verifySettings<QkivKivVornPrandelAppReader>(34, dongle, "0002 01 0003 00 0004 00000009");
        verifySettings<QkivKivVornPrandelAppReader>(34, dongle, "0002 01 0003 00 0004 00000009 0005 0006 01 00 01", 2);
    }

    void drivesTheDiagnosticSearch()
    {
        Bench bench(accepting(passiveReader(), APP_VORN_QUARVEL_DIAG));
        auto* reader = bench.reader<QkivKivVornQuarvelDiagReader>();
        QCOMPARE(reader->setSettings({true, true, 1, 0, QByteArray(33, 'x'), "pass"}), RES_ERROR);
        QCOMPARE(reader->setSettings({true, true, 1, 0, "mask", "abc"}), RES_ERROR);
        QCOMPARE(reader->startAutomaticSearch(), RES_OK);
        QCOMPARE(reader->stopAutomaticSearch(), RES_OK);

        uchar count = 9;
        QByteArray id = "old";
        const auto ask = [&](const char* answer) {
            bench.device().answerOnce(Command::Application, hexBytes(answer));
            const Result result = reader->getAutomaticSearchResults(count, id);
            return QString("%1 %2 %3").arg(result).arg(count).arg(QString(id));
        };
        QCOMPARE(ask(""), "1 9 old");
        QCOMPARE(ask("00"), "0 0 old");
        QCOMPARE(ask("02 03 6162"), "1 2 old");
        QCOMPARE(ask("01 02 6162"), "0 1 ab");
        QCOMPARE(bench.device().payloads(Command::Application).join(), hexBytes("02 03 04 04 04 04"));
    }

    void writesToTheScannerDisplay()
    {
        Bench bench(accepting(passiveReader(), APP_VORN_SCANNER));
        auto* reader = bench.reader<QkivKivScanner>();
        QCOMPARE(reader->setLcdText("too short"), RES_ERROR);
        QCOMPARE(reader->setLcdMode(2), RES_OK);
        QCOMPARE(reader->setLcdText(QString(16, u'ü')), RES_OK);
        QCOMPARE(bench.device().payloads(Command::Application),
                 (QByteArrayList{hexBytes("B2 02"), hexBytes("B6") + QByteArray(16, '\xFC')}));
    }

    void bridgesToI2c()
    {
        using Bridge = QkivKivVornI2CtoUARTbridgeReader;
        Bench bench(accepting(passiveReader(), APP_VORN_I2C_BRIDGE));
        auto* reader = bench.reader<Bridge>();
        QCOMPARE(reader->startI2Cexchange("id", 1, 2), RES_OK);
        QCOMPARE(reader->sendViaI2C("ab"), RES_OK);
        QCOMPARE(reader->stopI2Cexchange(), RES_OK);
        QCOMPARE(bench.device().payloads(Command::Application),
                 (QByteArrayList{hexBytes("01 02 6964 00000001 00000002"), hexBytes("02 6162"), hexBytes("00")}));

        QStringList events;
        connect(reader, &Bridge::linkEstablished, this, [&] { events << "up"; });
        connect(reader, &Bridge::linkQuality, this, [&](uchar percent) { events << QString::number(percent); });
        connect(reader, &Bridge::dataReceived, this, [&](const QByteArray& data) { events << data; });
        connect(reader, &Bridge::linkLost, this, [&] { events << "down"; });
        for (const char* interrupt : {"", "01", "02", "02 4B", "07 01", "10 6869", "00"})
            bench.device().sendInterrupt(Command::ApplicationInterrupt, hexBytes(interrupt));
        QTRY_COMPARE(events, (QStringList{"up", "75", "hi", "down"}));
    }

    void exchangesFramesInDirectMode()
    {
        using Direct = QkivKivTeskDirectModeReader;
        Bench bench(accepting(activeReader(), APP_TESK_DIRECT_MODE));
        auto* reader = bench.reader<Direct>();
        QCOMPARE(reader->directSendMacFrame("dest", Direct::MAC_BROADCAST, QByteArray(256, 'x')), RES_ERROR);
        QCOMPARE(reader->directSendMacFrame("dest", Direct::MAC_POINT_TO_POINT, "ab"), RES_OK);
        QCOMPARE(bench.device().payloads(Command::Application), {hexBytes("01 04 64657374 01 02 6162")});

        QSignalSpy frames(reader, &Direct::newCC110XMessage);
        QSignalSpy messages(reader, &Direct::newMacMessage);
        for (const char* interrupt :
             {"01 07 08 FFB5", "01 07 08 FFB5 09 3B38", "02 03 FFB0 0A 66726F6D 01 64657374 6162",
              "02 02 FFB0 0A 66726F6D 01 64657374 6162"})
            bench.device().sendInterrupt(Command::ApplicationInterrupt, hexBytes(interrupt));
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(frames.size(), 1);

        const auto frame = frames[0][0].value<TESK_DIRECT_CC110X_MESSAGE>();
        QCOMPARE((QList<int>{frame.count, frame.hardwareId, frame.rssi, frame.lqi}), (QList<int>{7, 8, -75, 9}));
        QCOMPARE(frame.data, "ab");
        const auto message = messages[0][0].value<TESK_DIRECT_MAC_MESSAGE>();
        QCOMPARE((QList<int>{message.length, message.rssi, message.lqi, message.addressed}),
                 (QList<int>{2, -80, 10, 1}));
        QCOMPARE(message.source + message.destination + message.data, "fromdestab");
    }
};

VESMIRA_TEST(ReaderApplicationsTest)
#include "ReaderApplicationsTest.moc"
