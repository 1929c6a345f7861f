/*
 * Tests how the manager opens a device, recognises it, picks a reader class and keeps one reader
 * per id. Simulated readers answer over TCP, a pseudo-terminal or a faked HID device, while an
 * isolated manager supplies the port list and the plug events. Successful attachments show up in
 * the gotReader spy, failures in the result of the add call. The last tests follow readers through
 * unplugging, replacement and the deletion of the manager itself.
 */
#include "Bench.h"
#include "QkivUsbIdentity.h"
#include "TestRunner.h"
#include "TraceRecorder.h"

using namespace QkivGlobal;
using namespace Sim;
using Manager = QkivReaderManager;

namespace {

QkivSerialPortEntry portOf(const SimulatedReader& device, quint16 productId)
{
    // The address serves as both name and path of the port. Just the product id differs between
    // the callers.
    return {device.address(), device.address(), "Reader", QkivUsbIdentity::VendorId, productId, {}};
}

/// Lets a HID device answer as the simulated reader does, for as long as the result lives.
[[nodiscard]] std::unique_ptr<QThread, void (*)(QThread*)> bridge(FakeHidApi::Device& hid, SimulatedReader& device)
{
    // The lambdas below keep a reference to the HID device, so it must outlive the returned
    // thread. The caller gets this by declaring the device first.
    auto* thread = new QThread;
    QIODevice* pipe = device.openPipe().release();
    pipe->moveToThread(thread);
    // The pipe has been released from its owner and lives in the other thread, so it is deleted
    // when that thread finishes.
    QObject::connect(thread, &QThread::finished, pipe, &QObject::deleteLater);
    QObject::connect(pipe, &QIODevice::readyRead, pipe, [pipe, &hid] {
        while (pipe->bytesAvailable() > 0) {
            // A report has a fixed size, so the data travels behind its length, and one byte less
            // than a report is read to make room for it. Five bytes become 05, the five bytes and
            // then zeros. The loop splits longer data over several reports.
            const QByteArray report = QkivByteWriter().blob(pipe->read(QkivHidApi::ReportSize - 1)).bytes();
            hid.sendReport(report.leftJustified(QkivHidApi::ReportSize, '\0'));
        }
    });
    hid.onReport([pipe](const QByteArray& report) {
        // A report arrives in the thread of whoever sends it, but the pipe may be used only in its
        // own. The call is therefore posted there with a copy of the report, and blob() drops the
        // padding.
        QMetaObject::invokeMethod(pipe, [=] { pipe->write(QkivByteReader(report).blob()); });
    });
    thread->start();
    // The thread must have ended before it is deleted, because Qt aborts when a running QThread is
    // destroyed. Waiting also makes sure that no lambda in that thread still uses the HID device.
    return {thread, [](QThread* running) {
                running->quit();
                running->wait();
                delete running;
            }};
}

} // namespace

class ReaderManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void picksTheClassByTypeWord_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("tagType");
        // The whole word counts, not just its upper part: 0x81000001 gives the general class and
        // 0x81000011 a special one, while 0x82000003 shares the general class with 0x81000001.
        const std::tuple<quint32, const char*, TagType> rows[] = {
            {0x81000001, "QkivKivVornReader", TAG_GEN2},
            {0x82000003, "QkivKivVornReader", TAG_GEN2},
            {0x83000004, "QkivKivScanner", TAG_GEN2},
            {0x81000010, "QkivKivVornQuarvelDiagReader", TAG_GEN2},
            {0x81000011, "QkivKivVornFemtorReader", TAG_GEN2},
            {0x81000012, "QkivKivVornI2CtoUARTbridgeReader", TAG_GEN2},
            {0x81000014, "QkivKivVornHidKeyboardReader", TAG_GEN2},
            {0x81000015, "QkivKivVornPlovarReader", TAG_GEN2},
            {0x81000016, "QkivKivVornStennicReader", TAG_GEN2},
            {0x81000017, "QkivKivVornZORVBuzzerAppReader", TAG_GEN2},
            {0x81000022, "QkivKivVornPrandelAppReader", TAG_GEN2},
            {0x02000004, "QkivKivTeskReader", TAG_TESK_GEN_1_3},
            {0x02010003, "QkivKivTeskDirectModeReader", TAG_TESK_GEN_2_0},
        };
        for (const auto& [type, className, tagType] : rows)
            QTest::addRow("%08x", type) << type << className << int{tagType};
    }

    void picksTheClassByTypeWord()
    {
        QFETCH(quint32, type);
        Bench bench(passiveReader().withType(type));
        // The meta object names the real class of the object, whatever type of pointer the bench
        // returns.
        QTEST(QString(bench.reader()->metaObject()->className()), "className");
        QTEST(int{bench.reader()->tagType()}, "tagType");
    }

    void saysWhyItCannotAttach()
    {
        IsolatedReaderManager host;
        Manager& manager = host.manager;
        QSignalSpy got(&manager, &Manager::gotReader);
        QCOMPARE(manager.addTcpReader("localhost:12345"), Manager::ADD_CANNOT_OPEN);
        QCOMPARE(manager.addTcpReader("127.0.0.1:port"), Manager::ADD_CANNOT_OPEN);
        QCOMPARE(manager.addSerialReader("/dev/no-such-port"), Manager::ADD_CANNOT_OPEN);
        QCOMPARE(manager.addReader(DEVICE_HID, "/dev/hidraw99"), Manager::ADD_CANNOT_OPEN);
        QCOMPARE(manager.addReader(DEVICE_PIPE, "pipe"), Manager::ADD_CANNOT_OPEN);

        SimulatedReader foreign(passiveReader().withType(0x40000001));
        // The link opens but the type word is not accepted, which is a different result from a
        // device that cannot be opened.
        QCOMPARE(manager.addTcpReader(foreign.address()), Manager::ADD_NO_READER);
        // A failed attempt must also let go of the connection, or the device would stay occupied.
        QTRY_COMPARE(foreign.hostCount(), 0);

        // The type is fine here, but a reader without a usable serial number cannot be given an
        // id.
        SimulatedReader broken(passiveReader().withFault(CommandFault::on(Command::GetSerialNumber).answerShort()));
        QCOMPARE(manager.addTcpReader(broken.address()), Manager::ADD_NO_READER);
        QCOMPARE(got.size(), 0);
    }

    void asksFiveTimesForTheTypeAndTriesASerialPortTwice()
    {
        IsolatedReaderManager host;
        const auto refusals = [](int count) { return CommandFault::on(Command::GetReaderType).times(count); };
        // Five refusals use up all the attempts on a TCP link. A sixth request would have
        // succeeded, so the count proves the limit.
        SimulatedReader tcp(passiveReader().withFault(refusals(5)));
        QCOMPARE(host.manager.addTcpReader(tcp.address()), Manager::ADD_NO_READER);
        QCOMPARE(tcp.count(Command::GetReaderType), 5);

        // The first opening of the port spends five refusals and the second spends the other four,
        // so the tenth request is answered. With a single round of five this would fail.
        SimulatedReader serial(passiveReader().overSerialPort().withFault(refusals(9)));
        QCOMPARE(host.manager.addSerialReader(serial.address()), Manager::ADD_OK);

        // Recording starts here, so the two lines below can come only from the last call, one for
        // each attempt to open the port.
        const TraceRecorder trace;
        QCOMPARE(host.manager.addSerialReader("/dev/no-such-port"), Manager::ADD_CANNOT_OPEN);
        QCOMPARE(trace.lines().filter("Could not open /dev/no-such-port.").size(), 2);
    }

    void replacesOnlyAnOfflineReaderWithTheSameId()
    {
        Bench bench;
        const QPointer<QkivReaderInterface> first = bench.reader();
        const QString id = first->readerId();
        // A second attachment to a reader that is online is turned down and must not disturb the
        // first.
        QCOMPARE(bench.attach(), Manager::ADD_ALREADY_OPEN);
        QCOMPARE(first->currentState(), STATE_ONLINE);

        QVERIFY(bench.unplug());
        // An offline reader keeps its place under its id until it is destroyed or replaced.
        QCOMPARE(bench.manager().readerInterface(id), first.data());
        QCOMPARE(bench.attach(), Manager::ADD_OK);
        // The old reader has the same id as its successor, so its late farewell must not remove
        // the new entry.
        first->destroy(); // as the old row of the tree does
        QTRY_VERIFY(!first);
        QCOMPARE(bench.manager().readerInterface(id), bench.reader());
        QCOMPARE(bench.reader()->currentState(), STATE_ONLINE);
    }

    void attachesPluggedInUsbReadersWhileAllowedTo()
    {
        SimulatedReader device(passiveReader().overSerialPort());
        SimulatedReader otherProduct(passiveReader().overSerialPort());
        IsolatedReaderManager host;
        QSignalSpy got(&host.manager, &Manager::gotReader);
        QSignalSpy listsChanged(&host.manager, &Manager::deviceListsChanged);
        // The other product comes first in the list, so the wanted port is found by its product id
        // and not by its position. It is also why the listed port is read at index 1 below.
        host.ports = {portOf(otherProduct, 0x0001), portOf(device, QkivUsbIdentity::ProductId)};

        host.manager.attachUsbReaderAutomatically(false);
        emit host.hotPlug.deviceAttached(device.address());
        // Allowing it again does not catch up on the event that came while it was forbidden.
        host.manager.attachUsbReaderAutomatically(true);
        QCOMPARE(got.size(), 0);

        emit host.hotPlug.deviceAttached(device.address());
        QCOMPARE(got.size(), 1);
        device.clearLog();
        // A port that is already open must not be probed again, and a foreign product must not be
        // probed at all. Both logs therefore stay empty.
        host.manager.checkForNewDevice();
        QCOMPARE(device.commands(), {});
        QCOMPARE(otherProduct.commands(), {});

        device.dropLink();
        emit host.hotPlug.deviceDetached(device.address());
        // Waits until the old reader is offline. While it is online, a new one with the same id
        // would be refused.
        QTRY_VERIFY(got[0][0].value<QkivReaderInterface*>()->isOffline());
        emit host.hotPlug.deviceAttached(device.address());
        QCOMPARE(got.size(), 2);
        // Three attach events and one detach event make four. The event that came while attaching
        // was forbidden counts too, and checkForNewDevice() adds none.
        QCOMPARE(listsChanged.size(), 4);

        const QkivReaderDeviceInformation listed = host.manager.availablePortList().value(1);
        QCOMPARE(listed.name, "Reader (" + device.address() + ")");
        QCOMPARE(listed.path, device.address());
    }

    void opensAListedHidReaderAndLosesItWhenUnplugged()
    {
        SimulatedReader device;
        IsolatedReaderManager host;
        const auto hid = host.hid.plug("/dev/hidraw3", "A17");
        const auto link = bridge(*hid, device);

        const QkivReaderDeviceInformation listed = host.manager.availableHidList().value(0);
        QCOMPARE(listed.name, "HID-Reader A17");
        QCOMPARE(host.manager.addReader(listed), Manager::ADD_OK);
        // The id holds the HID path where the other links have their address.
        QkivReaderInterface* reader = host.manager.readerInterface("VORN RM1 00-00-10-01 @ /dev/hidraw3");
        QVERIFY(reader);
        QCOMPARE(reader->deviceType(), DEVICE_HID);

        QSignalSpy lost(reader, &QkivReaderInterface::lostConnection);
        host.hid.unplug("/dev/hidraw3");
        QTRY_COMPARE(lost.size(), 1);
    }

    void takesItsReadersWithIt()
    {
        SimulatedReader device;
        // Held by pointer so that the manager can be deleted in the middle of the test, while the
        // device lives on to see its links close.
        auto host = std::make_unique<IsolatedReaderManager>();
        QSignalSpy got(&host->manager, &Manager::gotReader);
        QCOMPARE(host->manager.addTcpReader(device.address()), Manager::ADD_OK);
        got[0][0].value<QkivReaderInterface*>()->destroy();
        // The destroyed reader no longer blocks its id, so the same device can be attached again
        // at once.
        QCOMPARE(host->manager.addTcpReader(device.address()), Manager::ADD_OK);
        const QPointer<QObject> destroyed = got[0][0].value<QkivReaderInterface*>();
        const QPointer<QObject> online = got[1][0].value<QkivReaderInterface*>();

        host.reset();
        // No event loop runs between the reset and these checks, so the manager itself must have
        // deleted both readers, including the one that was still waiting for its deletion.
        QVERIFY(!destroyed);
        QVERIFY(!online);
        QTRY_COMPARE(device.hostCount(), 0);
    }
};

VESMIRA_TEST(ReaderManagerTest)
#include "ReaderManagerTest.moc"
