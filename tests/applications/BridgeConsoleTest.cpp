/*
 * Drives the bridge dialog against a simulated reader and compares three views of the same
 * exchange: the dialog's widgets, the chunks that arrive in the simulated application, and a TCP
 * client on the dialog's local port. A test builds a Console and hands run a script that acts
 * while the dialog is executing. Checks on the open window therefore sit inside the script, and
 * checks on what remains afterwards follow it. The port is shared by the whole machine, so the
 * class holds a lock on it and waits before each test until it can be bound.
 */
#include "Bench.h"
#include "BridgeApplication.h"
#include "CKivVornI2CtoUARTBridgeDialog.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "ModelData.h"
#include "PortLock.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>

using namespace Sim;

namespace {

constexpr quint16 Port = CKivVornI2CtoUARTBridgeDialog::Port;

class OneTag : public ModelData
{
    QStringList readerList() const override { return {}; }
    QStringList tagList() const override { return {}; }
    // The answer is the same whatever reader is asked about. The bench's second tag, BEEF, is not
    // offered here, so a test that wants it has to type its id.
    QStringList tagListOfReader(const QString&) const override { return {"CA-FE"}; }
    Reader* getReader(const QString&) override { return nullptr; }
};

struct Console
{
    // Blocks until the dialog closes. A failed check inside the script only returns from the
    // script, so the code after run is still reached.
    int run(const ModalScript::Script& script)
    {
        return driveExec(
            dialog, [&] { return dialog.exec(bench.reader()); }, script);
    }
    QByteArrayList chunks()
    {
        return bench.device().with<BridgeApplication>([](BridgeApplication& bridge) { return bridge.chunks; });
    }
    void sendFromTag(const QByteArray& data)
    {
        bench.device().with<BridgeApplication>([&](BridgeApplication& bridge) { bridge.sendData(data); });
    }

    // The order of the members matters: the dialog keeps a pointer to the model, and being
    // declared last it is destroyed first.
    Bench bench{passiveReader()
                    .withApplication(QkivGlobal::APP_VORN_I2C_BRIDGE)
                    .withTag(plainTag().withId(hexBytes("CAFE")))
                    .withTag(plainTag().withId(hexBytes("BEEF")))
                    .with<BridgeApplication>([](BridgeApplication& bridge) { bridge.echo = false; })};
    OneTag model;
    CKivVornI2CtoUARTBridgeDialog dialog{&model};
};

bool portIsFree()
{
    // The temporary server gives the port up again at the end of the statement, so the probe does
    // not occupy what it tests.
    return QTcpServer().listen(QHostAddress::LocalHost, Port);
}

} // namespace

class BridgeConsoleTest : public QObject
{
    Q_OBJECT

    // The program's own windows in other tests listen on the port as well.
    const PortLock m_portLock{Port};

private slots:
    // The port lies in the range from which other tests' connections get theirs.
    void init() { QTRY_VERIFY_WITH_TIMEOUT(portIsFree(), 120'000); }

    // The first id is well formed but the reader refuses the command, the second fails before any
    // command is sent. Both must leave the button on Start and the port unbound.
    void startsOnlyWithAValidIdThatTheReaderTakes()
    {
        ModalAnswers modals;
        Console console;
        console.run([&](WindowDriver& window) {
            console.bench.device().answerOnce(Command::Application, Status::Refused);
            for (const char* id : {"CA-FE", "nonsense"}) {
                window.type("tagIdBox", id);
                modals.expectBox();
                window.click("startButton");
            }
            QCOMPARE(modals.texts(),
                     QStringList({"Could not start I²C exchange.", "The specified Tag Id is not valid."}));
            QVERIFY(window.text("startButton") == "Start" && portIsFree());
        });
        // Only CAFE shows up in the payloads, with its length 02 in front. An id that cannot be
        // parsed must not add a command.
        QCOMPARE(console.bench.device().payloads(Command::Application),
                 QByteArrayList({hexBytes("01 02CAFE 00002710 00002710"), hexBytes("00")}));
    }

    void carriesKeysAndAClientsBytesUntilTheReaderIsLost()
    {
        Console console;
        QTcpSocket client;
        const int result = console.run([&](WindowDriver& window) {
            window.click("startButton");
            QTRY_COMPARE(window.value("qualityProgressBar"), 90);
            QCOMPARE(window.text("linkTextLabel"), "Link Established");
            for (const Qt::Key key : {Qt::Key_H, Qt::Key_I, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Left, Qt::Key_Escape})
                window.pressKey("textBrowser", key);
            // The bytes are h, i, 0d for Return, 09 for Tab and 1b for Escape; the Left key sends
            // nothing. The chunks are joined because how keys are grouped depends on timing.
            QTRY_COMPARE(console.chunks().join().toHex(), "68690d091b");
            const int typedChunks = console.chunks().size();

            client.connectToHost(QHostAddress::LocalHost, Port);
            // A disabled browser shows that the first client has been accepted. Without this wait
            // the second connection could not be relied on to be the surplus one.
            QTRY_VERIFY(!window.isEnabled("textBrowser"));
            QTcpSocket intruder;
            intruder.connectToHost(QHostAddress::LocalHost, Port);
            QTRY_COMPARE(intruder.error(), QAbstractSocket::RemoteHostClosedError);

            // One refusal in the middle of the transfer must neither lose nor repeat a chunk. The
            // 70 bytes are expected as 32 + 32 + 6.
            console.bench.device().answerOnce(Command::Application, Status::Refused);
            const QByteArrayList chunks = {QByteArray(32, 'a'), QByteArray(32, 'b'), QByteArray(6, 'c')};
            client.write(chunks.join());
            QTRY_COMPARE(console.chunks().mid(typedChunks), chunks);

            // C2 B0 is the degree sign in UTF-8, split here over two transfers, so decoding has to
            // carry state from one to the next. The explicit length 5 keeps the zero byte and the
            // X behind it.
            const QByteArrayList fromTag = {"<b>\xC2", QByteArray("\xB0OK\0X", 5)};
            for (const QByteArray& data : fromTag)
                console.sendFromTag(data);
            // Peeking leaves the bytes in the socket, so the comparison can be repeated until both
            // parts have arrived. The client gets all nine bytes, while the browser's text ends
            // before the zero byte.
            QTRY_COMPARE(client.peek(100), fromTag.join());
            QCOMPARE(window.text("textBrowser"), "<b>°OK");
            window.saveScreenshot("running");
            QVERIFY(console.bench.unplug());
        });
        QCOMPARE(result, QDialog::Rejected);
        // The console still exists here, so it is the end of the exchange and not the dialog's
        // destructor that must drop the client and free the port.
        QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(portIsFree());
    }

    // Typed bytes that were not sent before a stop survive a restart with the same tag id, but are
    // dropped when the id changes. The occupied port shows as well that keys work without the
    // socket.
    void unsentBytesGoOnlyToTheTagTheyWereMeantFor()
    {
        Console console;
        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::LocalHost, Port));
        console.run([&](WindowDriver& window) {
            // The same button starts and stops. Clicking it directly after the key leaves no event
            // loop turn in between, so the byte is still waiting when the exchange stops.
            const auto typeAndStop = [&](Qt::Key key) {
                window.pressKey("textBrowser", key);
                window.click("startButton");
            };
            window.click("startButton");
            QCOMPARE(window.text("socketPushButton"), "Port 52520 not available");
            typeAndStop(Qt::Key_A);
            window.click("startButton");
            QTRY_COMPARE(console.chunks().join(), "a");

            typeAndStop(Qt::Key_B);
            window.type("tagIdBox", "BE-EF");
            window.click("startButton");
            window.pressKey("textBrowser", Qt::Key_C);
            // The c typed for BEEF arrives while the b typed for CAFE does not. Waiting for the c
            // is what gives a wrongly kept b the time to appear.
            QTRY_COMPARE(console.chunks().join(), "ac");
        });
    }

    void runsOneTerminalAtATimeAndEndsItOnClosing()
    {
        const QTemporaryDir folder;
        const QByteArray systemPath = qgetenv("PATH");
        // Restores the variable on every way out, including the early return of a failed check.
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", systemPath); });
        // With an empty folder as the whole search path, putty cannot be found, whatever is
        // installed on the machine.
        qputenv("PATH", folder.path().toUtf8());
        QList<int> terminals;
        Console console;
        console.run([&](WindowDriver& window) {
            window.click("startButton");
            window.click("socketPushButton");
            const QStringList report = window.text("textBrowser").split('\n');
            QCOMPARE(report.size(), 4);
            QCOMPARE(report[0], "**** Could not start putty: 0");
            QVERIFY(report[1].startsWith("****  Error String: "));
            QVERIFY(report[2].startsWith("****  Working Dir:  "));
            QCOMPARE(report[3], "****  Program:      putty.exe -raw 127.0.0.1 -P 52520");
            QVERIFY(!window.text("textBrowser").contains(folder.path()));

            // The script prints its arguments and its process id, then exec keeps that id for the
            // sleep. The path to sleep is absolute because PATH holds nothing but the folder.
            QFile::setPermissions(
                writeFile(folder.filePath("putty"), "#!/bin/sh\nprintf \"<i>$* $$\"\nexec /bin/sleep 600\n"),
                QFile::ReadOwner | QFile::ExeOwner);
            for (const int started : {1, 2}) {
                window.click("socketPushButton");
                QTRY_COMPARE(window.text("textBrowser").count("\n****  <i>-raw 127.0.0.1 -P 52520 "), started);
                // The process id is the last word of the output.
                terminals << window.text("textBrowser").section(' ', -1).toInt();
            }
            // Signal 0 delivers nothing and only reports whether the process exists. Starting the
            // second terminal must have ended the first.
            QVERIFY(::kill(terminals[0], 0) != 0 && ::kill(terminals[1], 0) == 0);
            window.click("okButton");
        });
        // The size is tested first, since a script that failed early leaves fewer than two ids.
        QVERIFY(terminals.size() == 2 && ::kill(terminals[1], 0) != 0);
    }
};

VESMIRA_TEST(BridgeConsoleTest)
#include "BridgeConsoleTest.moc"
