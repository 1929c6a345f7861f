#include "ActiveBench.h"
#include "CGenericReadWriteDialog.h"
#include "CJaskelTagDialog.h"
#include "Program.h"
#include "TestRunner.h"

#include <QDesktopServices>
#include <QLineEdit>

using namespace Sim;

class GsmTagTest : public QObject
{
    Q_OBJECT

    using GsmBench = ActiveBench<CJaskelTagDialog>;

    static ReaderSpec tracker() { return activeReader().withType(TeskRm2Type).withTag(gsmTag()); }

    QUrl m_opened;

public slots:
    void noteUrl(const QUrl& url) { m_opened = url; }

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler("https", this, "noteUrl"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

    void showsThePositionAndItsMap()
    {
        SimulatedReader device(tracker());
        Program program;
        program.attach(device);
        program.scanUntilShown("01-00-00-07");
        driveDialog<CJaskelTagDialog>(
            [&] { program.chooseFromMenu("01-00-00-07", "Settings"); },
            [&](WindowDriver& window) {
                QVERIFY(!window.isEnabled("openGpsWebPushButton"));
                window.click("getGpsPushButton");
                QCOMPARE(window.text("gpsTextEdit"),
                         "48 12.3456N 016 22.1234E\nTimestamp: 15.03.24 09:30:05 (GMT+0:00)");
                window.click("openGpsWebPushButton");
                QCOMPARE(m_opened.toEncoded(), "https://www.google.com/maps?q=48+12.3456N+016+22.1234E");
                window.saveScreenshot("position");

                device.changeTag(0, [](SimulatedTag& tag) { tag.withMemory(Bank{1}, QByteArray(33, 0)); });
                window.click("getGpsPushButton");
                QCOMPARE(window.text("gpsTextEdit"), "No valid data stored..");
                QVERIFY(!window.isEnabled("openGpsWebPushButton"));
                driveDialog<CGenericReadWriteDialog>(
                    [&] { window.click("readWritePushButton"); },
                    [](WindowDriver& generic) { QCOMPARE(generic.text("tagIdEdit"), "01-00-00-07"); });
            });
    }

    void aPositionCannotAddToTheMapAddress()
    {
        const auto position = Jaskel::GpsPosition::fromPayload("48&x=1#/+N01622.1234E");
        QCOMPARE(position->mapUrl("https://map").toEncoded(), "https://map/maps?q=48+%26x%3D1%23%2F%2BN+016+22.1234E");
    }

    void writesBackWhatItShows_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("buttons"); // between "get" or "set" and "Button"
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char* tab, const char* buttons, int bank, int address, const char* hex,
                            const char* shown) {
            QTest::newRow(buttons) << tab << buttons << bank << address << hexBytes(hex) << shown;
        };
        row("General", "DatePush", 7, 0, "050307E0", "dateLineEdit=05.03.2016");
        row("General", "TimePush", 8, 0, "070509", "timeLineEdit=07:05:09");
        row("Interfaces", "AttenuationPush", 18, 0, "1E", "attenuationSpinBox=30 dB");
        row("Update", "UpdateDataPush", 240, 0, "C0A8010A FFFFFFFFFFFFFFFFFFFFFFFF 1388",
            "updateIpLineEdit=192.168.1.10");
        row("Intervall", "IntervallNormalDataPush", 5, 0, "0001 0002 0003 0004 0005 0006 0007 0008 FFFF",
            "teskIntervallNormalSpinBox_3=3 sec;gpsIntervallNormalSpinBox_1=4 sec;gprsIntervallNormalSpinBox_2=8 sec");
        row("Call", "CallParamsPush", 25, 0,
            "010203 0107 80A1 0100 017E 0101 0202 0303 0404 64 0505 0606 0100 000A 017FFF 000102",
            "volume3SpinBox=3;echo_ecmu3SpinBox=1028;echo_ecfeSpinBox=100;echo_esulSpinBox=1285;vgrComboBox=;"
            "vgtComboBox=10 +36 dB;wdgtSpinBox=258");
        row("Call", "CallNumber3", 13, 40, "313233", "callNumber3LineEdit=123");
        row("I Am Fine", "IAmFinePush", 33, 1, "FFFF081EFFFF", "iAmFineTime1LineEdit=08:30;iAmFineTime2LineEdit=00:00");
        row("Tone", "ToneIAmFinePush", 32, 0, "0FA0 19 00010000", "toneIAmFineTimeoutSpinBox=65536 ms");
        row("Accmeter", "AccmeterSettingsPush", 34, 0, "097F", "accmeterModeComboBox=;accmeterThresholdSpinBox=127");
    }

    void writesBackWhatItShows()
    {
        QFETCH(QString, tab);
        QFETCH(QString, buttons);
        QFETCH(int, bank);
        QFETCH(int, address);
        QFETCH(QByteArray, payload);
        QFETCH(QString, shown);
        GsmBench bench(tracker());
        const QByteArray blank(bench.bank(bank).size(), 0);
        const QByteArray content = QByteArray(blank).replace(address, payload.size(), payload);
        bench.setBank(bank, content);
        bench.openTag([&](WindowDriver& window) {
            window.showTab(tab);
            QVERIFY(!window.isEnabled("set" + buttons + "Button"));
            window.click("get" + buttons + "Button");
            for (const QString& field : shown.split(';'))
                QCOMPARE(window.text(field.section('=', 0, 0)), field.section('=', 1));
            window.saveScreenshot(buttons);
            bench.setBank(bank, blank);
            window.click("set" + buttons + "Button");
            QCOMPARE(bench.bank(bank).toHex(), content.toHex());
        });
    }

    void sendsItsActions()
    {
        GsmBench bench(tracker());
        bench.openTag([&](WindowDriver& window) {
            const auto bankAfter = [&](const char* tab, const char* button, quint8 bank) {
                window.showTab(tab);
                window.click(button);
                return bench.bank(bank).toHex();
            };
            QCOMPARE(bankAfter("General", "setCmdStatePushButton", 4), "80");
            QCOMPARE(bankAfter("General", "rebootDeviceButton", 19), "56");
            QCOMPARE(bankAfter("Update", "startUpdatePushButton", 241), "42");
            QCOMPARE(bankAfter("I Am Fine", "iamfinePushButton", 33).left(4), "01ff");
            QCOMPARE(bankAfter("Debug", "resetGsmButton", 19), "32");
            window.select("buttonEmulateComboBox", "S2 + S3");
            QCOMPARE(bankAfter("Debug", "setButtonEmulatePushButton", 224), "f8");
            window.showTab("Call");
            window.type("phoneCallLineEdit", "112");
            window.click("setPhoneCallPushButton");
            QCOMPARE(window.pane(), "-- Write data to tag - OK -- \nWrote the data: 01-31-31-32-00");
        });
    }

    void checksTheServer()
    {
        GsmBench bench(tracker());
        bench.openTag([&](WindowDriver& window) {
            window.showTab("Interfaces");
            window.click("getServerDataPushButton");
            const auto setServer = [&](const char* address, int port) {
                window.find<QLineEdit>("serverIpLineEdit")->setText(address);
                window.setValue("serverPortSpinBox", port);
                window.click("setServerDataPushButton");
            };
            for (const char* address : {"300.1.1.1", "1..1.1", "1.1.1.1"}) {
                bench.modals.expectBox();
                setServer(address, 0);
            }
            QCOMPARE(bench.modals.texts(),
                     (QStringList{"The ip is not valid!", "The ip is not valid!", "The port is not valid!"}));
            QCOMPARE(bench.device().count(Command::WriteTag), 0);
            setServer("10.0.0.1", 8080);
            QCOMPARE(bench.bank(17), hexBytes("0A000001 FFFFFFFFFFFFFFFFFFFFFFFF 1F90"));
        });
    }

    void aShortReplyOrALossResetsTheGroup()
    {
        GsmBench bench(tracker());
        bench.setBank(32, hexBytes("0001 02 FFFFFFFF"));
        bench.openTag([&](WindowDriver& window) {
            window.showTab("Tone");
            window.click("getToneIAmFinePushButton");
            QCOMPARE(window.value("toneIAmFineTimeoutSpinBox"), 9999999);
            bench.device().addFault(CommandFault::on(Command::ReadTag).answerShort().once());
            window.click("getToneIAmFinePushButton");
            QCOMPARE(window.pane(), "-- Could not read data from the tag - ERROR --");
            QCOMPARE(window.value("toneIAmFineTimeoutSpinBox"), 0);
            QVERIFY(!window.isEnabled("setToneIAmFinePushButton"));

            bench.reader()->destroy();
            QTRY_VERIFY(!bench.reader());
            window.click("rebootDeviceButton");
            QCOMPARE(window.pane(), "-- Could not write data to tag - ERROR --");
            window.click("readWritePushButton");
        });
    }

    void namesVersionAndModemState()
    {
        QCOMPARE(Jaskel::versionText(hexBytes("0102C8")), "Version 1.2.200");
        QCOMPARE(Jaskel::gsmInformationText(hexBytes("0301 05 06 3839 00 31")),
                 "Stop Reason: ConnectionIdle, CONNECT_EST, State=POWER_OFF, \nGSM Status: ROAMING\n"
                 "GPRS Status: UNDEFINED\nSIM ID: 89");
        QVERIFY(!Jaskel::parseTime("12::00"));
        QVERIFY(!Jaskel::parseDate("1.2."));
    }
};

VESMIRA_TEST(GsmTagTest)
#include "GsmTagTest.moc"
