/*
 * Tests the RS485 and WLAN commander tools against simulated devices on a serial port. A
 * ListedPort makes the device's address appear in the tools' port list and records the frames that
 * arrive, so that a test can compare what the window says with what was really sent. drive() runs
 * a tool by itself, while driveInProgram() starts it from the main program, which is needed where
 * a reader is to be attached afterwards. Dialogs that a tool opens are announced to ModalAnswers
 * before the click that brings them up.
 */
#include "FakeOpener.h"
#include "GrantPermissions.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "Program.h"
#include "QkivSerialPortList.h"
#include "RS485Commander.h"
#include "Reader.h"
#include "Rs485Station.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "ToolController.h"
#include "WlanCommander.h"
#include "WlanModule.h"

#include <QTemporaryDir>

#include <ctime>

using namespace Sim;

namespace {

/// A simulated reader on a port that is listed behind one which cannot be opened.
template <typename Peer>
class ListedPort
{
public:
    template <typename SetUp>
    explicit ListedPort(SetUp setUp)
        : device(passiveReader().overSerialPort().withTag(plainTag().withId(hexBytes("CAFE"))).with<Peer>(setUp))
    {
        // The variable holds several ports with colons between them. It is set in the body because
        // the address is known only once the device has been built.
        qputenv(QkivSerialPortList::ExtraPortsVariable, "/missing/port:" + device.address().toUtf8());
    }
    // Takes the ports out of the environment again, so that a later test does not find a port
    // whose device is gone.
    ~ListedPort() { qunsetenv(QkivSerialPortList::ExtraPortsVariable); }

    QByteArrayList frames() const
    {
        // The lambda returns a copy of the list, so the caller's frames do not change while the
        // device receives more.
        return device.with<Peer>([](Peer& peer) { return peer.frames; });
    }

    SimulatedReader device;
};

struct Rs485Port : ListedPort<Rs485Station>
{
    // The station joins the line under the id that choose() types into the window, so the two have
    // to stay the same.
    Rs485Port()
        : ListedPort([](Rs485Station& station) { station.joinLine(hexBytes("12345678")); })
    {
    }

    void choose(WindowDriver& window, const QString& command) const
    {
        window.select("serialComboBox", device.address());
        window.type("readerIdLineEdit", "12345678");
        window.select("commandComboBox", command);
    }
};

struct WlanPort : ListedPort<WlanModule>
{
    WlanPort()
        : ListedPort([](WlanModule& module) { module.takeLine(); })
    {
    }

    void open(WindowDriver& window) const
    {
        window.select("serialComboBox", device.address());
        window.click("connectButton");
    }
    void refuseAll()
    {
        // From now on the module answers with return code 7, which the tool is to treat as a
        // refusal.
        device.with<WlanModule>([](WlanModule& module) { module.returnCode = 7; });
    }
    bool isInCommandMode() const { return device.with<WlanModule>(&WlanModule::isInCommandMode); }

    QByteArrayList requests() const
    {
        QByteArrayList texts;
        for (const QByteArray& bytes : frames()) {
            // Frames with other commands, such as the one that starts the command mode, are left
            // out.
            if (const auto frame = QkivWlanFrame::decode(bytes); frame.command == QkivWlanFrame::Request)
                texts << frame.payload;
        }
        return texts;
    }
};

template <typename Commander>
bool drive(const ModalScript::Script& script)
{
    // Both constructor arguments are null: the tool runs here without a Program around it.
    Commander commander(nullptr, nullptr);
    return driveExec(
        commander, [&] { return commander.execTool(); }, script);
}

template <typename Commander>
void driveInProgram(Program& program, const QString& name, const ModalScript::Script& script)
{
    driveDialog<Commander>([&] { program.component<ToolController>()->executeTool(name); }, script);
    // Jobs that the tool has queued are run before this returns.
    program.finishJobs();
}

} // namespace

class CommandersTest : public QObject
{
    Q_OBJECT

private slots:
    void rs485KeepsTheLastCompleteIdAndReportsABadPort()
    {
        const Rs485Port port;
        QVERIFY(!drive<RS485Commander>([&](WindowDriver& window) {
            // The last byte is the XOR of those before it: 0x38 for an id and command of zero.
            // With the id 12-34-56-78 and command 02 it becomes 0x38 ^ 0x08 ^ 0x02 = 0x32, as
            // expected below.
            QCOMPARE(window.text("commandBytesLineEdit"), "52-53-34-38-35-00-00-00-00-00-38");
            port.choose(window, "0x02 - Single Inventory");
            // Six digits are not a complete id, so the command bytes keep the one typed before.
            // The refresh must keep the chosen port as well.
            window.type("readerIdLineEdit", "ABCDEF");
            window.click("refreshButton");
            QCOMPARE(window.text("commandBytesLineEdit"), "52-53-34-38-35-12-34-56-78-02-32");
            QCOMPARE(window.text("serialComboBox"), port.device.address());

            window.select("serialComboBox", "/missing/port");
            window.click("sendButton");
            QVERIFY(window.pane().endsWith("Could not open port..."));
            QCOMPARE(window.paneState(), StatusPane::Error);
        }));
    }

    void rs485ListsTheAnswerWithoutSpinning()
    {
        const Rs485Port port;
        drive<RS485Commander>([&](WindowDriver& window) {
            port.choose(window, "0x02 - Single Inventory");
            // std::clock() counts the processor time of the process and not the time that passes.
            // Waiting for the answer costs next to nothing, while a busy loop would use up the
            // four seconds.
            const std::clock_t before = std::clock();
            window.click("sendButton");
            QVERIFY(std::clock() - before < 4 * CLOCKS_PER_SEC);
            QCOMPARE(port.frames(), {hexBytes("5253343835123456780232")});
            // The answer is the command byte 02 followed by the id CAFE, which ListedPort gives to
            // its tag.
            QVERIFY(window.pane().endsWith("ms: 02CAFE\n----\n\nReceived data: \n02CAFE"));
            QCOMPARE(window.paneState(), StatusPane::Ok);
        });
    }

    void rs485StaysOpenWhileListeningAndNoticesAPulledPlug()
    {
        Rs485Port port;
        drive<RS485Commander>([&](WindowDriver& window) {
            port.choose(window, "0x03 - Single Inventory Delayed");
            // Registered before the click, because it has to happen while the click is still being
            // handled and the tool listens. The attempt to close comes first and must have no
            // effect; the lost link then ends the listening.
            window.when([&] { return window.pane().contains("02CAFE"); },
                        [&] {
                            window.window()->close();
                            port.device.dropLink();
                        });
            window.click("sendButton");
            QVERIFY(window.isOpen() && window.isEnabled("sendButton"));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void rs485ReportsAFrameThatDidNotGoOut()
    {
        Rs485Port port;
        Program program;
        driveInProgram<RS485Commander>(program, "RS485 Commander", [&](WindowDriver& window) {
            port.choose(window, "0x01 - Activate and attach to Vesmira");
            // The plug is pulled between the opening of the port and the write.
            connect(window.find<QTextEdit>("infoEdit"), &QTextEdit::textChanged, window.window(), [&] {
                if (window.pane().endsWith("Port opened..."))
                    port.device.dropLink();
            });
            window.click("sendButton");
            // The window was the context object of the connection, so this removes the lambda, and
            // later changes of the text no longer reach it.
            window.find("infoEdit")->disconnect(window.window());
            QVERIFY(window.isOpen());
            QVERIFY(window.pane().endsWith("Trying to send the data: 5253343835123456780131\n"
                                           "Could not send data to device.."));
            QVERIFY(!window.pane().contains("successfully"));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
        // Nothing arrived at the station, and so no reader may have been attached either.
        QCOMPARE(port.frames(), QByteArrayList());
        QVERIFY(!program.readerOf(port.device));
    }

    void rs485ActivatesAndAttaches()
    {
        const Rs485Port port;
        Program program;
        driveInProgram<RS485Commander>(program, "RS485 Commander", [&](WindowDriver& window) {
            port.choose(window, "0x01 - Activate and attach to Vesmira");
            window.click("sendButton");
            QVERIFY(!window.isOpen());
        });
        QCOMPARE(port.frames(), {hexBytes("5253343835123456780131")});
        // The reader may come online some time after the window has closed, so this waits for it.
        QTRY_VERIFY(program.readerOf(port.device));
    }

    void wlanSendsOncePerReturnAndLeavesCommandModeOnExit()
    {
        const WlanPort port;
        ModalAnswers modals;
        drive<WlanCommander>([&](WindowDriver& window) {
            QVERIFY(!window.isVisible("switchToUsbButton") && !window.isEnabled("startButton"));
            port.open(window);
            window.click("startButton");
            QCOMPARE(port.frames(), {hexBytes("574C414E01040001C200D2")});
            QVERIFY(!window.isEnabled("factoryResetButton"));

            window.type("commandLineEdit", "<b>ver");
            window.pressKey("commandLineEdit", Qt::Key_Return);
            // The second Return must not send the command again.
            window.pressKey("commandLineEdit", Qt::Key_Return);
            QCOMPARE(port.requests(), {"<b>ver\r\n"});
            // The text is shown as it was typed: the <b> is not taken for markup.
            QTRY_COMPARE(window.text("textBrowser"), "ready\n<b>ver\ndone\n");

            modals.expectBox();
            // With its \r\n this command would have 256 bytes. It is refused, and the text stays
            // in the field.
            window.type("commandLineEdit", QString(254, 'x'));
            window.pressKey("commandLineEdit", Qt::Key_Return);
            QCOMPARE(modals.texts(), {"Could not send the command to the reader."});
            QCOMPARE(window.text("commandLineEdit").size(), 254);
            QVERIFY(port.isInCommandMode());
        });
        // Closing the tool has to take the module out of the command mode, as the test itself
        // sends nothing for that.
        QVERIFY(!port.isInCommandMode());
    }

    void wlanReportsRefusalsAndKeepsItsState()
    {
        WlanPort port;
        port.refuseAll();
        ModalAnswers modals;
        drive<WlanCommander>([&](WindowDriver& window) {
            port.open(window);
            for (const char* button : {"startButton", "adHocButton", "factoryResetButton"}) {
                // A box is announced for each click beforehand, since the click does not return
                // until the box has been answered.
                modals.expectBox();
                window.click(button);
            }
            modals.expectBox();
            // A baud rate that is no number is turned down by the tool itself. That is why the
            // port has seen three frames at the end and not four.
            window.type("baudComboBox", "fast");
            window.click("startButton");
            QCOMPARE(window.text("startButton"), "Start Command Mode");

            // The same button closes the port again; the chosen port stays selected.
            window.click("connectButton");
            QCOMPARE(window.pane(), "Opened port successful\nClosed port successful");
            QCOMPARE(window.text("serialComboBox"), port.device.address());
        });
        QCOMPARE(modals.texts(), QStringList({"Could not start the command mode at the connected device.",
                                              "Could not switch to ad-hoc.", "Could not do a factory reset.",
                                              "The entered baud rate is not valid"}));
        QCOMPARE(port.frames().size(), 3);
    }

    void wlanSendsABatchWithItsLineEnds()
    {
        const WlanPort port;
        const QTemporaryDir folder;
        ModalAnswers modals;
        // The file mixes both line ends, has blank lines and ends without a line break.
        modals.expectFileDialog(writeFile(folder.filePath("a.bat"), "one\r\n\r\n\nReboot\nreboot now\r\nlast"));
        modals.expectBox();
        drive<WlanCommander>([&](WindowDriver& window) {
            port.open(window);
            window.click("startButton");
            window.click("sendFileButton");
            QCOMPARE(window.text("startButton"), "Start Command Mode");
        });
        // Line ends go out as they stand in the file. The line of a bare \r\n is left out, the
        // bare \n is sent. The last command reaches the module but is not accepted, which brings
        // up the announced box.
        QCOMPARE(port.requests(), QByteArrayList({"one\r\n", "\n", "Reboot\n", "reboot now\r\n", "last"}));
        QCOMPARE(modals.last().text, "Could not send the command \n\tlast\n to the reader.");
    }

    void wlanNamesADocumentThatIsMissing()
    {
        ModalAnswers modals;
        const FakeOpener opener;
        const QString folder = QCoreApplication::applicationDirPath() + "/doc/";
        const QStringList files{folder + "EN_UM - WLAN Reader.pdf",
                                folder + "EN_UM - WLAN - WiFly Command Reference.pdf"};
        // The test makes sense only while these documents are missing beside the test program, so
        // that is checked first.
        for (const QString& file : files)
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));

        modals.expectBox();
        modals.expectBox();
        drive<WlanCommander>([&](WindowDriver& window) {
            window.click("toolHelpToolButton");
            window.click("commandHelpToolButton");
        });

        QCOMPARE(modals.last().title, "User Manual");
        QCOMPARE(modals.texts(), QStringList({"Could not open User Manual.\n\n" + files[0] + " does not exist.",
                                              "Could not open User Manual.\n\n" + files[1] + " does not exist."}));
        // Nothing may be handed to the opener when the file does not exist.
        QVERIFY(opener.opened().isEmpty());
    }

    void wlanEndsABatchEarly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Disconnect") << "connectButton";
        QTest::newRow("Exit") << "closeButton";
    }

    void wlanEndsABatchEarly()
    {
        QFETCH(QString, button);
        const WlanPort port;
        const QTemporaryDir folder;
        ModalAnswers modals;
        // A hundred lines keep the batch going long enough to be stopped in the middle.
        modals.expectFileDialog(writeFile(folder.filePath("a.bat"), QByteArray("line\r\n").repeated(100)));
        int sent = 0;
        drive<WlanCommander>([&](WindowDriver& window) {
            port.open(window);
            window.click("startButton");
            window.when([&] { return !port.requests().isEmpty(); },
                        [&] {
                            // The number is taken once the first request has arrived. The modal
                            // widget that is open during the batch is closed before the button is
                            // clicked.
                            sent = port.requests().size();
                            QApplication::activeModalWidget()->close();
                            window.click(button);
                        });
            window.click("sendFileButton");
        });
        // No further line may go out after the click. Had the action not run, sent would still be
        // 0 and the comparison would fail.
        QCOMPARE(port.requests().size(), sent);
    }

    void wlanSwitchesTheReaderAndAttachesIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("system");
        QTest::newRow("bootloader") << "bootloaderButton" << int(QkivGlobal::SYSTEM_BOOTLOADER);
        QTest::newRow("USB") << "switchToUsbButton" << int(QkivGlobal::SYSTEM_FIRMWARE);
    }

    void wlanSwitchesTheReaderAndAttachesIt()
    {
        QFETCH(QString, button);
        // Granted before the tool opens: the USB button, which another test finds hidden, has to
        // be there for the second row.
        grantPermissions({Permissions::READER_INTERFACE_SETTINGS});
        const WlanPort port;
        Program program;
        driveInProgram<WlanCommander>(program, "WLAN Commander", [&](WindowDriver& window) {
            port.open(window);
            window.click(button);
            // The tool closes by itself once the switch is done, which may be some time after the
            // click.
            QTRY_VERIFY(!window.isOpen());
        });
        QTRY_VERIFY(program.readerOf(port.device));
        // Compares with the value in the "system" column of the current row: the bootloader for
        // one button, the firmware for the other.
        QTEST(int(port.device.identity().system), "system");
    }
};

VESMIRA_TEST(CommandersTest)
#include "CommandersTest.moc"
