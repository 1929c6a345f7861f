/*
 * Checks that bytes pass unchanged between a protocol handler and the far end of its device, and
 * that a loss of the device is told once while a deliberate close is not told as a loss. Link
 * opens a device of the wanted type together with its far end, and Collector is the handler that
 * keeps what arrives; the data rows run the same test over serial line, TCP, local socket and
 * pipe. HID devices are tested apart, with a fake HID interface, because their stream is cut into
 * reports with a length byte.
 */
#include "FakeHidApi.h"
#include "QkivDevices.h"
#include "QkivHidDevice.h"
#include "QkivPipe.h"
#include "QkivProtocolHandler.h"
#include "QkivSerialPortList.h"
#include "TestRunner.h"
#include "TraceRecorder.h"
#include "WaitWithoutEvents.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <fcntl.h>
#include <unistd.h>

using namespace QkivGlobal;

namespace {

/// A protocol that only collects what arrives.
class Collector : public QkivProtocolHandler
{
public:
    // The raw pointer goes to the base class, so the caller's unique_ptr no longer owns the
    // device.
    Collector(std::unique_ptr<QIODevice> device, DeviceType type)
        : QkivProtocolHandler(device.release(), type)
    {
        setInitialized();
    }
    // Closes while m_received and computeData() still exist. In the destructor of the base class
    // both would already be gone, and data that arrived then would have nowhere to go.
    ~Collector() override { close(); }

    QByteArray received() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_received;
    }

protected:
    void computeData(const QByteArray& received) override
    {
        const QMutexLocker lock(&m_mutex);
        m_received += received;
    }

private:
    // Guards m_received, so that a test can read it while computeData() adds to it.
    mutable QMutex m_mutex;
    QByteArray m_received;
};

/// The far end of a serial line.
class Terminal : public QFile
{
public:
    Terminal()
    {
        // The master side of a pseudo-terminal. Without O_NONBLOCK a read with nothing waiting
        // would block the test.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::unlockpt(master);
        // The other side can be opened only after the unlocking above. AutoCloseHandle makes the
        // QFile close the descriptor, which it would otherwise leave open as it did not open it
        // itself.
        open(master, ReadWrite | Unbuffered, AutoCloseHandle);
    }
    QString path() const { return ::ptsname(handle()); }
};

/// A handler and the far end of its device.
struct Link
{
    explicit Link(DeviceType type)
    {
        std::unique_ptr<QIODevice> device;
        if (type == DEVICE_SERIAL) {
            auto terminal = std::make_unique<Terminal>();
            // The handler is expected to name the port without its directory: /dev/pts/5 becomes
            // pts/5.
            name = terminal->path().remove("/dev/");
            device = QkivDevices::openSerial(terminal->path(), 115200);
            peer = std::move(terminal);
        } else if (type == DEVICE_TCP) {
            tcpServer.listen(QHostAddress::LocalHost);
            name = QString("127.0.0.1:%1").arg(tcpServer.serverPort());
            device = QkivDevices::openTcp(QHostAddress::LocalHost, tcpServer.serverPort());
            // The client is already connected by now, as the system completes the connection
            // before the server accepts it. This step only makes the server's end available.
            tcpServer.waitForNewConnection(QkivDevices::ConnectTimeOutMs);
            peer.reset(tcpServer.nextPendingConnection());
        } else if (type == DEVICE_LOCAL_SOCKET) {
            name = "reader";
            localServer.listen(name);
            device = QkivDevices::openLocalSocket(name);
            localServer.waitForNewConnection(QkivDevices::ConnectTimeOutMs);
            peer.reset(localServer.nextPendingConnection());
        } else {
            std::tie(device, peer) = QkivPipe::createPair();
        }
        handler = std::make_unique<Collector>(std::move(device), type);
    }

    // Each readAll() returns only what is new, so the pieces are gathered here. That lets a test
    // call this again and again until the whole has arrived.
    QByteArray peerReceived() { return fromHandler += peer->readAll(); }

    // The servers are declared before the peer and thus destroyed after it. A pending connection
    // is a child of its server, which would otherwise delete the socket first and leave the
    // unique_ptr to delete it again.
    QTcpServer tcpServer;
    QLocalServer localServer;
    QString name;
    std::unique_ptr<QIODevice> peer;
    std::unique_ptr<Collector> handler;
    QByteArray fromHandler;
};

void addDeviceRows()
{
    QTest::addColumn<int>("type");
    QTest::newRow("serial") << int{DEVICE_SERIAL};
    QTest::newRow("TCP") << int{DEVICE_TCP};
    QTest::newRow("local socket") << int{DEVICE_LOCAL_SOCKET};
    QTest::newRow("pipe") << int{DEVICE_PIPE};
}

// Includes zero and the control characters, which a terminal line that is not in raw mode would
// swallow or change.
QByteArray allByteValues()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(static_cast<char>(value));
    return bytes;
}

} // namespace

class TransportTest : public QObject
{
    Q_OBJECT

private slots:
    void carriesEveryByteBothWaysAndNoticesTheLoss_data() { addDeviceRows(); }
    void carriesEveryByteBothWaysAndNoticesTheLoss()
    {
        QFETCH(int, type);
        Link link(static_cast<DeviceType>(type));
        QSignalSpy lost(link.handler.get(), &QkivProtocolHandler::deviceLost);
        QCOMPARE(link.handler->deviceName(), link.name);

        QVERIFY(link.handler->send(allByteValues()));
        link.peer->write(allByteValues());
        QTRY_COMPARE(link.peerReceived(), allByteValues());
        QTRY_COMPARE(link.handler->received(), allByteValues());

        link.peer->close();
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(link.handler->deviceRemoved());
        // After the loss send() has to refuse, instead of queueing bytes that nobody will write.
        QVERIFY(!link.handler->send("x"));
        QTRY_VERIFY(link.handler->isFinished());
        // Checked again after the handler has finished, since its end must not tell the loss a
        // second time.
        QCOMPARE(lost.size(), 1);
    }

    void closingWritesWhatIsQueuedAndIsNoLoss_data() { addDeviceRows(); }
    void closingWritesWhatIsQueuedAndIsNoLoss()
    {
        QFETCH(int, type);
        Link link(static_cast<DeviceType>(type));
        QSignalSpy lost(link.handler.get(), &QkivProtocolHandler::deviceLost);

        QVERIFY(link.handler->send("reboot"));
        // Closed right behind the send, before the event loop has run: the queued bytes still have
        // to go out. The second close must do no harm.
        link.handler->close();
        link.handler->close();

        QVERIFY(link.handler->deviceRemoved());
        QTRY_COMPARE(link.peerReceived(), "reboot");
        // Lets a signal that is still queued reach the spy, or the check for 0 could come too
        // early.
        QCoreApplication::processEvents();
        QCOMPARE(lost.size(), 0);
    }

    void aSerialPortIsExclusiveUntilClosedAndThenFreeAtOnce()
    {
        const Terminal terminal;
        QString name = terminal.path();
        // Each round destroys its handler and opens the same port again without a pause, so a lock
        // that is released late would make a later round fail.
        for (int round = 0; round < 20; ++round) {
            auto port = QkivDevices::openSerial(name, 115200);
            QVERIFY(port);
            const Collector handler(std::move(port), DEVICE_SERIAL);
            // The first round opens by path, the later ones by the name that the handler reports,
            // so both forms have to work.
            name = handler.deviceName();
            QVERIFY(!QkivDevices::openSerial(name, 115200));
        }
    }

    void openingWhatIsNotThereFails()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        // The server only served to find a port number; closed again, it leaves a port on which
        // nobody listens.
        server.close();
        FakeHidApi hid;

        QVERIFY(!QkivDevices::openTcp(QHostAddress::LocalHost, port));
        QVERIFY(!QkivDevices::openSerial("/dev/nonexistent", 115200));
        QVERIFY(!QkivDevices::openLocalSocket("nonexistent"));
        QVERIFY(!QkivHidDevice::openPath(hid, "/dev/hidraw0"));
        QVERIFY(!QkivHidDevice::openPath(QkivHidApi::system(), "/dev/nonexistent"));
    }

    void cutsTheStreamIntoHidReports()
    {
        FakeHidApi hid;
        const auto device = hid.plug("/dev/hidraw3");
        Collector handler(QkivHidDevice::openPath(hid, "/dev/hidraw3"), DEVICE_HID);
        QCOMPARE(handler.deviceName(), "/dev/hidraw3");

        // 65 bytes, two more than fit into one report. The first report is 3F, which is 63, and 63
        // times a; the second is 02, the bytes of "bc" and 61 zeros that fill it up to 64 bytes.
        handler.send(QByteArray(63, 'a') + "bc");
        handler.close();

        const QByteArray second = QByteArray::fromHex("026263") + QByteArray(61, '\0');
        QCOMPARE(device->receivedReports(), QByteArrayList({'\x3F' + QByteArray(63, 'a'), second}));
        QVERIFY(!device->isOpen());
    }

    void joinsHidReportsUntilTheDeviceIsUnplugged()
    {
        const TraceRecorder trace(0);
        FakeHidApi hid;
        const auto device = hid.plug("/dev/hidraw3");
        const Collector handler(QkivHidDevice::openPath(hid, "/dev/hidraw3"), DEVICE_HID);
        QSignalSpy lost(&handler, &QkivProtocolHandler::deviceLost);

        // The first byte tells how many bytes count. 02 takes "ab" and ignores the filling, 00
        // adds nothing, 40 is 64 and more than the 63 a report can hold, so that report is dropped
        // with a warning, and 01 takes "c".
        for (const char* report : {"026162ffff", "00ffff", "40ffff", "0163"})
            device->sendReport(QByteArray::fromHex(report));
        QTRY_COMPARE(handler.received(), "abc");
        QVERIFY(trace.contains("WARNING: Dropped a report"));

        hid.unplug("/dev/hidraw3");
        QTRY_COMPARE(lost.size(), 1);
    }

    // A HID device cannot be told to wait: what comes while nobody has taken the bytes before is
    // lost, and said so also while tracing is off.
    void aHidDeviceThatNobodyReadsTellsWhatItLoses()
    {
        constexpr int Payload = QkivHidApi::ReportSize - 1;
        // Whole reports only: the division rounds down, and a report that does not fit completely
        // is lost as a whole.
        constexpr int Kept = QkivFifo::Capacity / Payload;
        constexpr int Lost = 100;
        const ErrorRecorder errors;
        FakeHidApi hid;
        const auto far = hid.plug("/dev/hidraw3");
        const std::unique_ptr<QkivHidDevice> device = QkivHidDevice::openPath(hid, "/dev/hidraw3");
        const QByteArray report = char(Payload) + QByteArray(Payload, 'r');
        for (int i = 0; i < Kept + Lost; ++i)
            far->sendReport(report);
        // Without the event loop, which would take the bytes from the device's buffer.
        QVERIFY(waitWithoutEvents([&] { return errors.lines().size() == 1; }));
        QVERIFY(errors.lines().at(0).endsWith(
            QString("ERROR: Losing what the device sends: %1 bytes are waiting to be read").arg(Kept * Payload)));

        // The last of those reports may still be on their way when there is room again.
        qint64 read = device->readAll().size();
        far->sendReport(report);
        // The total can be told only once a report fits again, which is why another one is sent
        // after the reading.
        QVERIFY(waitWithoutEvents([&] { return errors.lines().size() == 2; }));
        const QRegularExpressionMatch told =
            QRegularExpression("ERROR: Lost (\\d+) bytes that the device sent, while too many were waiting$")
                .match(errors.lines().at(1));
        QVERIFY2(told.hasMatch(), qPrintable(errors.lines().at(1)));
        const qint64 lost = told.captured(1).toLongLong();
        QVERIFY(lost > 0 && lost % Payload == 0);
        const qint64 sent = qint64(Kept + Lost + 1) * Payload;
        // Each byte sent was either read or counted as lost. Reports may still arrive after the
        // first reading, so the loop keeps reading until the sum is complete.
        QVERIFY(waitWithoutEvents([&] {
            read += device->readAll().size();
            return read + lost == sent;
        }));
    }

    void listsExtraPortsOnceUnderTheirNames()
    {
        // The machine's own ports come first in the list; their number is needed to skip them
        // below.
        const int systemPorts = QkivSerialPortList::ports().size();
        // Paths separated by colons, with one empty entry and one path given twice; two entries
        // have to remain.
        qputenv(QkivSerialPortList::ExtraPortsVariable, "/dev/pts/77::/tmp/reader:/dev/pts/77");
        const QList<QkivSerialPortEntry> extra = QkivSerialPortList::ports().mid(systemPorts);
        // Unset before the first check, because a failing check leaves the method at once and the
        // variable would reach the tests after it.
        qunsetenv(QkivSerialPortList::ExtraPortsVariable);

        QCOMPARE(extra.size(), 2);
        QCOMPARE(extra[0].path, "/dev/pts/77");
        QCOMPARE(extra[0].name, "pts/77");
        QCOMPARE(extra[0].description, "pts/77");
        QCOMPARE(extra[1].name, "/tmp/reader");
        QVERIFY(!extra[1].isUsbReader());
    }
};

VESMIRA_TEST(TransportTest)
#include "TransportTest.moc"
