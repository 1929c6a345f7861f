/*
 * Tests the direct mode, in which readers send each other frames, through its dialog and through
 * FileSender and FileReceiver on their own. A file goes out as an announcement with its size and
 * frame count, followed by numbered frames of up to 32 bytes. The dialog tests use a second
 * simulated reader as the other end; the receiver tests feed frames in by hand to control their
 * order and content. Time matters in the dialog tests: receiving has to start before the
 * announcement is sent, and results that arrive by radio are awaited with QTRY.
 */
#include "ActiveBench.h"
#include "CKivTeskDirectModeDialog.h"
#include "CKivTeskEngineeringDialog.h"
#include "GrantPermissions.h"
#include "Program.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

using namespace Sim;

class DirectModeTest : public QObject
{
    Q_OBJECT

    using DirectBench = ActiveBench<CKivTeskDirectModeDialog>;

    // Two readers in one test need different serial numbers, because the number serves as the
    // address: serial 2 shows up in the log as 00-00-00-02.
    static ReaderSpec directReader(quint32 serialNumber = 1)
    {
        return activeReader().withApplication(QkivGlobal::APP_TESK_DIRECT_MODE).withSerialNumber(serialNumber);
    }

    /// The newest row, from that column on.
    static QString topRow(const WindowDriver& window, const QString& table, int firstColumn)
    {
        // New rows enter at the top, so row 0 is the latest. Callers skip the first columns by
        // starting further right.
        const QAbstractItemModel* log = window.find<QTableView>(table)->model();
        QStringList cells;
        for (int column = firstColumn; column < log->columnCount(); ++column)
            cells << log->index(0, column).data().toString();
        return cells.join('|');
    }

    static void startSend(DirectBench& bench, WindowDriver& window, const QString& path)
    {
        window.showTab("Test File");
        // The file dialog opens within the next click and blocks it, so its answer must be
        // waiting. The second click starts the transfer.
        bench.modals.expectFileDialog(path);
        window.click("sendFileOpenToolButton");
        window.click("sendFilePushButton");
    }

    static void startReceive(DirectBench& bench, WindowDriver& window, const QString& path)
    {
        window.showTab("Test File");
        bench.modals.expectFileDialog(path);
        window.click("rcvFileOpenToolButton");
        window.click("rcvFilePushButton");
    }

    // Hands frames straight to the receiver, with no radio or event loop between, so the caller
    // can check the result at once.
    static void feed(FileReceiver& receiver, const QByteArrayList& hexFrames, const QByteArray& source = "A")
    {
        for (const QByteArray& frame : hexFrames)
            receiver.take(source, hexBytes(frame));
    }

    // Shared by all tests of the class, so they keep apart by using different file names.
    QTemporaryDir m_folder;

private slots:
    void theTreeOffersTheToolAndEngineering()
    {
        SimulatedReader device(directReader().withName("Link"));
        Program program;
        // Granted before the reader is attached and its menu is used for Engineering Mode.
        grantPermissions({Permissions::READER_LAB_FUNCTIONS});
        program.attach(device);
        driveDialog<CKivTeskDirectModeDialog>([&] { program.chooseFromMenu("Link", "Application Settings"); },
                                              [&](WindowDriver&) { QVERIFY(device.isScanning()); });
        driveDialog<CKivTeskEngineeringDialog>([&] { program.chooseFromMenu("Link", "Engineering Mode"); },
                                               [](WindowDriver& window) { window.showTab("Lab Functions"); });
    }

    void logsWhatALinkedReaderSends()
    {
        Bench peer(directReader(2));
        auto* sender = peer.reader<QkivKivTeskDirectModeReader>();
        DirectBench bench(directReader());
        bench.open([&](WindowDriver& window) {
            sender->directSendMacFrame(hexBytes("00000001"), 1, "hello");
            QTRY_COMPARE(topRow(window, "macTableView", 1), "-70|45|00-00-00-02|00-00-00-01|1|hello");
            // The raw frame holds the sender 00000002, the receiver 00000001 and then "hello" as
            // 68656c6c6f.
            QTRY_COMPARE(topRow(window, "cc110xTableView", 2), "1|0b|-70|45|0103000000020000000168656c6c6f|DATA");

            window.select("cryptionTypeComboBox", "XOR");
            window.type("cryptionKeyLineEdit", "FF");
            // The explicit length keeps the zero byte and the C behind it; without it the array
            // would end after "AB".
            sender->directSendMacFrame(hexBytes("00000009"), 0, QByteArray("AB\0C", 4));
            QTRY_COMPARE(topRow(window, "macTableView", 5), "0|AB");
            // The raw log shows the frame as encrypted, each byte XORed with FF: be bd ff bc
            // stands for 41 42 00 43. Its type cannot be told in this form, while the MAC log has
            // the text.
            QTRY_COMPARE(topRow(window, "cc110xTableView", 6), "fefbfffffffdfffffff6bebdffbc|Unknown");
            const QAbstractItemModel* log = window.find<QTableView>("macTableView")->model();
            // The cell stops at the zero byte, but the help text must give all four bytes.
            QVERIFY(log->index(0, 6).data(Qt::WhatsThisRole).toString().startsWith("Data [4]: 41420043\nRaw  [17]: "));
            window.saveScreenshot("logs");

            window.click("clearPushButton");
            QCOMPARE(log->rowCount(), 0);
        });
        QVERIFY(!bench.device().isScanning());
    }

    void returnSendsOnlyACompleteMessageAndEscapeDoesNothing()
    {
        DirectBench bench(directReader());
        bench.open([&](WindowDriver& window) {
            const auto sendText = [&](const QString& address, const QString& text) {
                window.find<QLineEdit>("macAddrLineEdit")->setText(address);
                window.type("macDataLineEdit", text);
                window.find("macDataLineEdit")->setFocus();
                window.pressKey("macDataLineEdit", Qt::Key_Return);
            };
            window.select("macTypeComboBox", "POINT2POINT");
            // The address lacks a digit, so Return must send nothing.
            sendText("01-02-03-0", "short address");
            // 256 characters are one more than a length byte can express, so this is held back as
            // well.
            sendText("01-02-03-04", QString(256, 'x'));
            sendText("01-02-03-04", "hi");
            // Of three attempts one payload remains. In it 04 precedes the four address bytes and
            // 02 precedes "hi", 68 69.
            QCOMPARE(bench.device().payloads(Command::Application),
                     QByteArrayList{hexBytes("01 0401020304 01 026869")});
            window.pressEscape();
            QVERIFY(window.isOpen());
        });
    }

    void setKeepsLargeAndUnreadValues()
    {
        using namespace Kiv::TeskParameter;
        // The address 0x96, which is 150, and the unreadable SIFS interval must both survive a Set
        // that was meant for the DIFS interval, 300 or 0x012C.
        DirectBench bench(directReader().withParameter(DeviceAddress, hexBytes("96")));
        bench.device().addFault(CommandFault::onParameterRead(SifsInterval));
        bench.open([&](WindowDriver& window) {
            window.setValue("difsSpinBox", 300);
            window.click("setSettingsPushButton");
            QCOMPARE(bench.device().parameter(DifsInterval), hexBytes("012C"));
            QCOMPARE(bench.device().parameter(DeviceAddress), hexBytes("96"));
            QVERIFY(bench.device().parameterWrites(SifsInterval).isEmpty());
        });
    }

    void aFileArrivesIdentical()
    {
        QByteArray content;
        // The cast keeps the low eight bits. As 7 is odd, 256 bytes in a row contain every value
        // once, zero included, and neighbouring frames differ, so a swap or a lost byte would
        // show.
        for (int i = 0; i < 1000; ++i)
            content += static_cast<char>(i * 7);
        Bench peer(directReader(2));
        auto* peerReader = peer.reader<QkivKivTeskDirectModeReader>();
        // The peer has to be listening before it can echo anything.
        peerReader->startCyclicInventory();
        // The peer sends back whatever it hears, so that one dialog is both sender and receiver.
        connect(
            peerReader, &QkivKivTeskDirectModeReader::newMacMessage, peerReader,
            [=](const TESK_DIRECT_MAC_MESSAGE& heard) { peerReader->directSendMacFrame(heard.source, 1, heard.data); });

        DirectBench bench(directReader());
        bench.open([&](WindowDriver& window) {
            // Receiving starts first; otherwise the announcement could pass before anyone waits
            // for it.
            startReceive(bench, window, m_folder.filePath("copy"));
            QVERIFY(!window.isEnabled("rcvFileOpenToolButton"));
            startSend(bench, window, writeFile(m_folder.filePath("original"), content));
            QTRY_COMPARE(window.text("rcvFilePushButton"), "Receive");
            QCOMPARE(readFile(m_folder.filePath("copy")), content);
            // 1000 bytes make 31 full frames of 32 and one of 8.
            QCOMPARE(window.text("rcvReceivedPacketsLabel"), "32");
            QCOMPARE(window.text("sendSentSizeLabel"), "1000B");
            QCOMPARE(window.value("sendProgressBar"), 100);
            // The announcement is the first thing sent: its marker, the size 0x3E8 = 1000 and the
            // frame count 0x20 = 32.
            QVERIFY(
                bench.device().payloads(Command::Application).first().endsWith(hexBytes("84678852 000003E8 00000020")));
        });
    }

    void aFrameIsTriedThreeTimes()
    {
        DirectBench bench(directReader());
        // 65 bytes make three frames after the announcement. Call 1 is the announcement, call 2
        // fails for frame 1 and call 3 repeats it with success. Calls 4 to 6 are the three failing
        // tries for frame 2, after which the sender gives up, so frame 3 is never sent and the
        // count ends at 6.
        bench.device().addFault(CommandFault::on(Command::Application).onCall(2));
        bench.device().addFault(CommandFault::on(Command::Application).fromCall(4));
        bench.open([&](WindowDriver& window) {
            startSend(bench, window, writeFile(m_folder.filePath("three"), QByteArray(65, 'x')));
            bench.modals.expectBox();
            QTRY_VERIFY(bench.modals.allAnswered());
            QCOMPARE(bench.modals.last().title, "Error on Send");
            QCOMPARE(bench.modals.last().text, "Error on transmission of frame #2");
            QCOMPARE(window.text("sendErrorLabel"), "1");
            QCOMPARE(window.text("sendFilePushButton"), "Send");
            QCOMPARE(bench.device().count(Command::Application), 6);
        });
    }

    void closingStopsBothSides()
    {
        DirectBench bench(directReader());
        bench.open([&](WindowDriver& window) {
            startReceive(bench, window, m_folder.filePath("never"));
            // 4,000,000 bytes make 125,000 frames, enough for the transfer to be still under way
            // when OK is clicked.
            startSend(bench, window, writeFile(m_folder.filePath("long"), QByteArray(4000000, 'x')));
            QVERIFY(!window.isEnabled("sendFileAddrLineEdit"));
            window.click("okButton");
            // Both labels must be back directly after the click, with no wait.
            QCOMPARE(window.text("sendFilePushButton"), "Send");
            QCOMPARE(window.text("rcvFilePushButton"), "Receive");
        });
    }

    void theReceiverTakesOneSendersFramesInOrder()
    {
        FileReceiver receiver;
        FileTransfer::Status status;
        connect(&receiver, &FileReceiver::statusChanged, this, [&](const auto& changed) { status = changed; });
        receiver.start(m_folder.filePath("ordered"));
        // The first frame comes before any announcement, the second is an announcement cut short
        // and the fourth has no complete number. The third starts the file, two bytes in two
        // frames, and the last brings "A".
        feed(receiver, {"00000001 EE", "84678852 0000", "84678852 00000002 00000002", "0000", "00000001 41"});
        // Source A announced the file, so frame 2 from B is ignored although its number is the one
        // expected next.
        feed(receiver, {"00000002 EE"}, "B");
        // A repeated frame 1 and a frame 3 that comes too early write nothing. Frame 2 completes
        // the file, and the receiver stops by itself.
        feed(receiver, {"00000001 EE", "00000003 EE", "00000002 42"});
        QVERIFY(!receiver.isRunning());
        QCOMPARE(readFile(m_folder.filePath("ordered")), "AB");
        QCOMPARE(status.mishaps, 1U);
    }

    void aRestartedSenderAbandonsTheFirstFile()
    {
        Bench peer(directReader(2));
        auto* sender = peer.reader<QkivKivTeskDirectModeReader>();
        const auto send = [&](const QByteArray& hex) {
            sender->directSendMacFrame(hexBytes("00000001"), 1, hexBytes(hex));
        };
        DirectBench bench(directReader());
        bench.open([&](WindowDriver& window) {
            startReceive(bench, window, m_folder.filePath("second"));
            // Announces 0x40 = 64 bytes in two frames, of which one follows. The next
            // announcement, 0x21 = 33 bytes, must start the file over, leaving 32 times "B" and
            // one "C".
            send("84678852 00000040 00000002");
            send("00000001" + QByteArray("41").repeated(32));
            send("84678852 00000021 00000002");
            send("00000001" + QByteArray("42").repeated(32));
            send("00000002 43");
            QTRY_COMPARE(window.text("rcvFilePushButton"), "Receive");
            QCOMPARE(readFile(m_folder.filePath("second")), QByteArray(32, 'B') + "C");
            QCOMPARE(window.text("rcvReceivedSizeLabel"), "33B");
            const QAbstractItemModel* log = window.find<QTableView>("macTableView")->model();
            // Five frames and one note about the abandoned file. With the newest on top, the note
            // at row 2 lies under the two data frames of the second file.
            QTRY_COMPARE(log->rowCount(), 6);
            QCOMPARE(log->index(2, 6).data().toString(),
                     "File abandoned after 1 of 2 frames (32 of 64 bytes): a new file was announced.");
            QVERIFY(bench.modals.allAnswered());
        });
    }

    void anInfoFrameThatCameTwiceAbandonsNothing()
    {
        // A sender sends a frame again when its reader refused it, though it may have gone out.
        FileReceiver receiver;
        QStringList abandoned;
        connect(&receiver, &FileReceiver::abandoned, this, [&](const QString& reason) { abandoned << reason; });
        FileTransfer::Status status;
        connect(&receiver, &FileReceiver::statusChanged, this, [&](const auto& changed) { status = changed; });
        receiver.start(m_folder.filePath("twice"));
        // The second announcement equals the first and no data has come between, so it counts
        // neither as a new file nor as a mishap. The frame count covers the two data frames.
        feed(receiver, {"84678852 00000002 00000002", "84678852 00000002 00000002", "00000001 41", "00000002 42"});
        QVERIFY(!receiver.isRunning());
        QCOMPARE(readFile(m_folder.filePath("twice")), "AB");
        QCOMPARE(abandoned, QStringList());
        QCOMPARE(status.frames, 2U);
        QCOMPARE(status.mishaps, 0U);
    }

    void theReceiverWritesNoMoreThanWasAnnounced_data()
    {
        QTest::addColumn<QByteArrayList>("frames");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("failure");
        // As hex text this is frame 1 with 32 times the letter A, a full frame.
        const QByteArray chunk = "00000001" + QByteArray("41").repeated(32);
        QTest::newRow("longer frame") << QByteArrayList{"84678852 00000002 00000001", "00000001 414243"} << QByteArray()
                                      << "Frame #1 runs past the announced size of 2 bytes.";
        // 0x28 announces 40 bytes in two frames, which is consistent, but the second carries one
        // byte: 32 + 1 = 33.
        QTest::newRow("shorter file") << QByteArrayList{"84678852 00000028 00000002", chunk, "00000002 42"}
                                      << QByteArray(32, 'A') + "B"
                                      << "The file ended with 33 of the 40 bytes announced.";
        // The frame count fits the size, as 0x08000000 frames of 32 bytes hold 0xFFFFFFFF bytes.
        // The announcement must be turned down for the size itself.
        QTest::newRow("size of -1") << QByteArrayList{"84678852 FFFFFFFF 08000000", "00000001 41"} << QByteArray()
                                    << QString();
        // 0x41 is 65 bytes and needs three frames, not two. The next row errs the other way, with
        // three frames for two bytes.
        QTest::newRow("too few frames") << QByteArrayList{"84678852 00000041 00000002", chunk} << QByteArray()
                                        << QString();
        QTest::newRow("too many frames") << QByteArrayList{"84678852 00000002 00000003", "00000001 41"} << QByteArray()
                                         << QString();
    }

    void theReceiverWritesNoMoreThanWasAnnounced()
    {
        QFETCH(QByteArrayList, frames);
        QFETCH(QString, failure);
        FileReceiver receiver;
        QStringList failures;
        connect(&receiver, &FileReceiver::failed, this, [&](const QString& reason) { failures << reason; });
        // All rows share this path. One leaves 33 bytes behind and the next expects an empty file,
        // so start() must also clear old content.
        receiver.start(m_folder.filePath("bounded"));
        feed(receiver, frames);
        QTEST(readFile(m_folder.filePath("bounded")), "written");
        QCOMPARE(failures, failure.isEmpty() ? QStringList() : QStringList{failure});
        // A refused announcement is no failure: the receiver writes nothing and goes on waiting. A
        // failure in a file it had accepted stops it.
        QCOMPARE(receiver.isRunning(), failure.isEmpty());
    }

    void fileErrorsStopTheSide()
    {
        QStringList failures;
        const auto note = [&](const QString& reason) { failures << reason; };
        FileReceiver receiver;
        connect(&receiver, &FileReceiver::failed, this, note);
        // An empty path cannot be opened. The receiver must be usable again after that, as the
        // next start() relies on it.
        receiver.start({});
        // On Linux this device can be opened, but every write to it fails for lack of space, which
        // gives a write error without filling a disk.
        receiver.start("/dev/full");
        feed(receiver, {"84678852 00000001 00000001", "00000001 41"});

        FileSender sender;
        connect(&sender, &FileSender::failed, this, note);
        const QString path = writeFile(m_folder.filePath("shrinking"), QByteArray(64, 'x'));
        // The callback stands in for the radio and cuts the file to 40 bytes while the sender is
        // at work. Of the 64 bytes expected, the second frame then finds 8 instead of 32.
        sender.start(path, [&](const QByteArray&) { return QFile::resize(path, 40); });
        QTRY_VERIFY(!sender.isRunning());
        QCOMPARE(failures, (QStringList{"Could not open file.", "Could not write file.", "Could not read file."}));
    }
};

VESMIRA_TEST(DirectModeTest)
#include "DirectModeTest.moc"
