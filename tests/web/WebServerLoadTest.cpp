#include "BuiltProgram.h"
#include "HttpAsk.h"
#include "HttpDaemon.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <memory>
#include <vector>

// The web server in a process of its own that may hold 1,024 files, with clients that crowd it.

namespace {

constexpr int PatienceMs = 120'000;
constexpr char PageRequest[] = "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n";

QByteArray page()
{
    return "HTTP/1.1 200 Ok\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n" + readFile(":/html/index");
}

/// The daemon's process, and what it says of itself.
class LimitedDaemon
{
public:
    struct State
    {
        int connections = -1;
        int files = -1;
        qint64 heapBytes = -1;
    };

    explicit LimitedDaemon(const QStringList& options = {})
        : m_program("limited_web_daemon", options)
        , m_port(m_program.readLine().toUShort())
    {
    }

    quint16 port() const { return m_port; }

    State state()
    {
        m_program.writeLine("");
        const QStringList figures = m_program.readLine().split(' ');
        if (figures.size() != 3)
            return {};
        return {figures[0].toInt(), figures[1].toInt(), figures[2].toLongLong()};
    }

private:
    BuiltProgram m_program;
    quint16 m_port;
};

using Clients = std::vector<std::unique_ptr<QTcpSocket>>;

/// The system drops a connection for which the server's queue has no room, and the client's system
/// tries again a second later.
bool connectedOnlyAtASecondTry(const QTcpSocket& socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    return ::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 || info.tcpi_total_retrans > 0;
}

int countIn(const Clients& clients, QAbstractSocket::SocketState state)
{
    return static_cast<int>(
        std::count_if(clients.begin(), clients.end(), [&](const auto& client) { return client->state() == state; }));
}

/// Holds connections open without asking for anything, and opens a new one for each that the server
/// closes.
class IdlePeer : public QObject
{
public:
    IdlePeer(quint16 port, int connections)
        : m_port(port)
    {
        for (int i = 0; i < connections; ++i)
            open();
    }

    int connected() const
    {
        const auto sockets = findChildren<QTcpSocket*>();
        return static_cast<int>(std::count_if(sockets.begin(), sockets.end(), [](const QTcpSocket* socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        }));
    }
    int reopened() const { return m_reopened; }

private:
    void open()
    {
        auto* socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            socket->deleteLater();
            ++m_reopened;
            open();
        });
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }

    quint16 m_port;
    int m_reopened = 0;
};

/// A connection that sends its request and takes its reply only when told to, with a small receive
/// buffer, so that the system cannot take a large reply off the server's hands.
class SlowClient
{
public:
    SlowClient(quint16 port, const QByteArray& request)
        : m_descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        constexpr int ReceiveBuffer = 4096;
        ::setsockopt(m_descriptor, SOL_SOCKET, SO_RCVBUF, &ReceiveBuffer, sizeof ReceiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      ::send(m_descriptor, request.constData(), request.size(), MSG_NOSIGNAL) == request.size();
    }
    ~SlowClient() { ::close(m_descriptor); }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool connected() const { return m_connected; }
    /// Whether the reply ended in a reset rather than as a whole reply ends.
    bool wasReset() const { return m_reset; }

    /// Waits for that many bytes of the reply, or for its end; -1 if neither comes.
    qint64 take(qint64 bytes = std::numeric_limits<qint64>::max())
    {
        qint64 taken = 0;
        char buffer[65536];
        pollfd readable{m_descriptor, POLLIN, 0};
        while (taken < bytes && ::poll(&readable, 1, PatienceMs) == 1) {
            const ssize_t size =
                ::recv(m_descriptor, buffer, static_cast<size_t>(std::min<qint64>(sizeof buffer, bytes - taken)), 0);
            if (size <= 0) {
                m_reset = size < 0 && errno == ECONNRESET;
                return taken;
            }
            taken += size;
        }
        return taken == bytes ? taken : -1;
    }

private:
    int m_descriptor;
    bool m_connected = false;
    bool m_reset = false;
};

} // namespace

class WebServerLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void servesFiveHundredClientsThatConnectAtOnce()
    {
        constexpr int Crowd = 500;
        LimitedDaemon daemon;
        QVERIFY(daemon.port() != 0);
        Clients clients;
        int retried = 0;
        for (int i = 0; i < Crowd; ++i) {
            auto& client = clients.emplace_back(std::make_unique<QTcpSocket>());
            QTcpSocket* socket = client.get();
            QObject::connect(socket, &QTcpSocket::connected, socket, [socket, &retried] {
                if (connectedOnlyAtASecondTry(*socket))
                    ++retried;
            });
            client->connectToHost(QHostAddress::LocalHost, daemon.port());
            client->write(PageRequest);
        }
        QTRY_VERIFY_WITH_TIMEOUT(countIn(clients, QAbstractSocket::UnconnectedState) == Crowd, PatienceMs);
        const QByteArray expected = page();
        const auto served = std::count_if(clients.begin(), clients.end(),
                                          [&](const auto& client) { return client->readAll() == expected; });
        QCOMPARE(served, Crowd);
        // The system's queue held them all, so none had to wait a second for its system to try again.
        QCOMPARE(retried, 0);
    }

    void servesThePageSoonWhileAPeerHoldsIdleConnections()
    {
        constexpr int IdleConnections = 300;
        constexpr int Tries = 5;
        constexpr qint64 LoadLimitMs = 5'000;
        LimitedDaemon daemon;
        IdlePeer peer(daemon.port(), IdleConnections);
        // The server is full, and the system holds the rest for it.
        QTRY_COMPARE_WITH_TIMEOUT(peer.connected(), IdleConnections, PatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.state().connections, HttpDaemon::MaxConnections, PatienceMs);

        for (int i = 0; i < Tries; ++i) {
            QElapsedTimer clock;
            clock.start();
            QCOMPARE(askUntilClosed(daemon.port(), PageRequest, PatienceMs), page());
            QVERIFY2(clock.elapsed() < LoadLimitMs, qPrintable(QString("took %1 ms").arg(clock.elapsed())));
        }
        QVERIFY(peer.reopened() >= IdleConnections);
    }

    void givesUpClientsThatTakeNoReplyAndTheirMemory()
    {
        constexpr int Tags = 60'000;
        constexpr int NonReaders = 100;
        constexpr int ReplyTimeoutMs = 2'000;
        const QByteArray request = "GET /_xml_data.xml HTTP/1.1\r\nHost: localhost\r\n\r\n";
        LimitedDaemon daemon({"--tags", QString::number(Tags), "--reply-timeout", QString::number(ReplyTimeoutMs)});
        const QByteArray reply = askUntilClosed(daemon.port(), request, PatienceMs);
        QVERIFY(reply.endsWith("</root>"));
        QTRY_COMPARE_WITH_TIMEOUT(daemon.state().connections, 0, PatienceMs);
        const LimitedDaemon::State before = daemon.state();

        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<SlowClient>> clients;
        for (int i = 0; i < NonReaders; ++i) {
            clients.push_back(std::make_unique<SlowClient>(daemon.port(), request));
            QVERIFY(clients.back()->connected());
        }
        // They wait together for one document, rather than for a copy each.
        const qint64 heapLimit = before.heapBytes + 10 * reply.size();
        qint64 peakHeapBytes = 0;
        const auto connections = [&] {
            const LimitedDaemon::State now = daemon.state();
            peakHeapBytes = std::max(peakHeapBytes, now.heapBytes);
            return now.connections;
        };
        QTRY_VERIFY_WITH_TIMEOUT(connections() == NonReaders || peakHeapBytes > heapLimit, PatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(connections() == 0 || peakHeapBytes > heapLimit, PatienceMs);
        QVERIFY2(
            peakHeapBytes <= heapLimit,
            qPrintable(
                QString("%1 bytes more, for a reply of %2").arg(peakHeapBytes - before.heapBytes).arg(reply.size())));
        QVERIFY(clock.elapsed() >= ReplyTimeoutMs);

        const LimitedDaemon::State after = daemon.state();
        QCOMPARE(after.files, before.files);
        QVERIFY2(after.heapBytes - before.heapBytes < reply.size() / 4,
                 qPrintable(QString("%1 bytes more than before").arg(after.heapBytes - before.heapBytes)));
        // What they have is not the whole reply, and they can tell.
        for (const auto& client : clients) {
            const qint64 received = client->take();
            QVERIFY(received > 0);
            QVERIFY(received < reply.size());
            QVERIFY(client->wasReset());
        }
    }

    void keepsAReplyThatMakesProgressHoweverLongItTakes_data()
    {
        QTest::addColumn<qint64>("sip");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("large sips") << qint64(1 << 20) << 1'000;
        // Far less than the system's buffers hold, so that the server's socket never has room to
        // take more: only what the client's system acknowledges shows that it reads.
        QTest::newRow("small sips") << qint64(4 << 10) << 500;
    }

    void keepsAReplyThatMakesProgressHoweverLongItTakes()
    {
        QFETCH(qint64, sip);
        QFETCH(int, pauseMs);
        constexpr int ReplyTimeoutMs = 3'000;
        constexpr int SippingMs = 3 * ReplyTimeoutMs;
        const QByteArray request = "GET /_xml_data.xml HTTP/1.1\r\nHost: localhost\r\n\r\n";
        LimitedDaemon daemon({"--tags", "60000", "--reply-timeout", QString::number(ReplyTimeoutMs)});
        const qint64 whole = askUntilClosed(daemon.port(), request, PatienceMs).size();

        SlowClient client(daemon.port(), request);
        QVERIFY(client.connected());
        QElapsedTimer clock;
        clock.start();
        qint64 received = 0;
        // It reads now and then, and never waits as long as the server does.
        for (qint64 taken = sip; taken == sip && clock.elapsed() < SippingMs; received += taken) {
            QTest::qSleep(pauseMs);
            taken = client.take(sip);
            QVERIFY(taken >= 0);
        }
        QVERIFY(clock.elapsed() > ReplyTimeoutMs);
        received += client.take();
        QCOMPARE(received, whole);
        QVERIFY(!client.wasReset());
    }
};

VESMIRA_TEST(WebServerLoadTest)
#include "WebServerLoadTest.moc"
