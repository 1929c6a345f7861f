#include "BuiltProgram.h"
#include "HttpAsk.h"
#include "HttpDaemon.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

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
constexpr char TreeRequest[] = "GET /_xml_data.xml HTTP/1.1\r\nHost: localhost\r\n\r\n";
constexpr quint32 OtherPeer = INADDR_LOOPBACK + 1; // 127.0.0.2

QByteArray page()
{
    return "HTTP/1.1 200 Ok\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n" + readFile(":/html/index");
}

/// What the system holds, on all connections to the port, that their clients have not acknowledged.
qint64 sendQueuesOn(quint16 port)
{
    constexpr char Listening[] = "0A";
    qint64 bytes = 0;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // the titles
        while (!file.atEnd()) {
            // sl local_address rem_address st tx_queue:rx_queue ...
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() < 5 || fields[3] == Listening ||
                fields[1].split(':').value(1).toUShort(nullptr, 16) != port)
                continue;
            bytes += fields[4].split(':').value(0).toLongLong(nullptr, 16);
        }
    }
    return bytes;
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

/// Loads the page as a browser elsewhere would, a few times, each within the limit.
void loadThePage(quint16 port, int tries, qint64 limitMs)
{
    for (int i = 0; i < tries; ++i) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(askUntilClosed(port, PageRequest, PatienceMs), page());
        QVERIFY2(clock.elapsed() < limitMs, qPrintable(QString("took %1 ms").arg(clock.elapsed())));
    }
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

/// A connection that sends its request and takes its reply only when told to, by default with a small
/// receive buffer, so that the system cannot take a large reply off the server's hands.
class SlowClient
{
public:
    static constexpr int SmallReceiveBuffer = 4096;
    static constexpr int SystemReceiveBuffer = 0;

    SlowClient(quint16 port, const QByteArray& request, quint32 from = INADDR_LOOPBACK,
               int receiveBuffer = SmallReceiveBuffer)
        : m_descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        if (receiveBuffer != SystemReceiveBuffer)
            ::setsockopt(m_descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(from);
        ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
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
    /// Whether the server has ended the connection, by a reset or at the end of its reply.
    bool ended() const
    {
        pollfd end{m_descriptor, POLLRDHUP, 0};
        return ::poll(&end, 1, 0) == 1;
    }

    /// The whole reply, when the server ends it within the patience.
    QByteArray reply()
    {
        QByteArray whole;
        char buffer[65536];
        pollfd readable{m_descriptor, POLLIN, 0};
        while (::poll(&readable, 1, PatienceMs) == 1) {
            const ssize_t size = ::recv(m_descriptor, buffer, sizeof buffer, 0);
            if (size <= 0) {
                m_reset = size < 0 && errno == ECONNRESET;
                return whole;
            }
            whole.append(buffer, static_cast<int>(size));
        }
        return "still open";
    }

    /// Takes what has come, up to that many bytes, without waiting.
    void sip(qint64 bytes)
    {
        char buffer[65536];
        for (qint64 taken = 0; taken < bytes;) {
            const ssize_t size =
                ::recv(m_descriptor, buffer, static_cast<size_t>(std::min<qint64>(sizeof buffer, bytes - taken)),
                       MSG_DONTWAIT);
            if (size <= 0)
                return;
            taken += size;
        }
    }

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

/// Connections from one address that ask for the tree and read it slowly, and that open a new one for
/// each that the server ends.
class SlowReaders : public QObject
{
public:
    SlowReaders(quint16 port, quint32 from, int connections, qint64 sip, int sipEveryMs)
        : m_port(port)
        , m_from(from)
        , m_sip(sip)
    {
        for (int i = 0; i < connections; ++i)
            m_clients.push_back(open());
        m_renewed.resize(m_clients.size());
        m_sinceSip.start();
        QObject::connect(&m_look, &QTimer::timeout, this, [this, sipEveryMs] {
            const bool sipping = m_sinceSip.elapsed() >= sipEveryMs;
            if (sipping)
                m_sinceSip.start();
            for (size_t i = 0; i < m_clients.size(); ++i) {
                auto& client = m_clients[i];
                if (client->ended()) {
                    client = open();
                    m_renewed[i] = true;
                    ++m_reopened;
                } else if (sipping) {
                    client->sip(m_sip);
                }
            }
        });
        m_look.start(LookEveryMs);
    }

    int reopened() const { return m_reopened; }
    /// Of the connections opened first, those that are open still.
    int firstOnesOpen() const { return static_cast<int>(std::count(m_renewed.begin(), m_renewed.end(), false)); }

private:
    static constexpr int LookEveryMs = 50;

    std::unique_ptr<SlowClient> open() const
    {
        return std::make_unique<SlowClient>(m_port, TreeRequest, m_from, SlowClient::SystemReceiveBuffer);
    }

    quint16 m_port;
    quint32 m_from;
    qint64 m_sip;
    std::vector<std::unique_ptr<SlowClient>> m_clients;
    std::vector<bool> m_renewed; // for each of the clients
    QTimer m_look;
    QElapsedTimer m_sinceSip;
    int m_reopened = 0;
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

        loadThePage(daemon.port(), Tries, LoadLimitMs);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(peer.reopened() >= IdleConnections);
    }

    void answersAHeadUpToItsBoundWholeAndWithoutAReset_data()
    {
        const auto head = [](const QByteArray& lines) {
            return "GET / HTTP/1.1\r\nHost: localhost\r\n" + lines + "\r\n";
        };
        const auto cookie = [](int size) { return "Cookie: c=" + QByteArray(size, 'c') + "\r\n"; };
        // A cookie line that makes the head exactly as long as the bound.
        const int fillingCookie = HttpDaemon::MaxHeadSize - head(cookie(0)).size();
        QByteArray manyLines;
        for (int line = 0; line < 1'000; ++line)
            manyLines += "X-Line: " + QByteArray::number(line).rightJustified(20, '0') + "\r\n";
        const QByteArray headTooLarge =
            "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain\r\n\r\n"
            "The header lines are too long.\n";

        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("a 16 KiB cookie") << head(cookie(16 * 1024)) << page();
        QTest::newRow("many header lines") << head(manyLines) << page();
        QTest::newRow("as long as the bound") << head(cookie(fillingCookie)) << page();
        QTest::newRow("a byte over the bound") << head(cookie(fillingCookie + 1)) << headTooLarge;
        QTest::newRow("40 KiB of header lines") << head(cookie(40 * 1024)) << headTooLarge;
        QTest::newRow("a long request line")
            << "GET /" + QByteArray(40 * 1024, 'x') + " HTTP/1.1\r\n\r\n"
            << QByteArray(
                   "HTTP/1.1 414 URI Too Long\r\nContent-Type: text/plain\r\n\r\nThe request line is too long.\n");
        // What the client sends behind its head is read, though not used.
        QTest::newRow("a body behind the head")
            << "POST / HTTP/1.1\r\nContent-Length: 262144\r\n\r\n" + QByteArray(256 * 1024, 'b')
            << QByteArray(
                   "HTTP/1.1 501 Not Implemented\r\nContent-Type: text/plain\r\n\r\nOnly GET requests are served.\n");
    }

    void answersAHeadUpToItsBoundWholeAndWithoutAReset()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        LimitedDaemon daemon;
        SlowClient client(daemon.port(), request);
        QVERIFY(client.connected());
        QCOMPARE(client.reply(), reply);
        QVERIFY(!client.wasReset());
        // The client keeps its end open and sends nothing more: the server lets the connection go
        // all the same.
        QTRY_COMPARE_WITH_TIMEOUT(daemon.state().connections, 0, PatienceMs);
    }

    void servesThePageSoonWhileAPeerHoldsAllPlacesWithSlowReaders()
    {
        constexpr int SlowConnections = 300;
        constexpr qint64 Sip = 128 * 1024;
        constexpr int SipEveryMs = 2'000;
        constexpr int Tries = 5;
        // A browser waits at most until the youngest of the peer's connections come of age.
        constexpr qint64 LoadLimitMs = 10'000;
        constexpr qint64 SendQueuesLimit = 80 << 20;
        constexpr int MeasureEveryMs = 100;
        LimitedDaemon daemon({"--tags", "60000"});
        qint64 peakSendQueues = 0;
        QTimer measure;
        QObject::connect(&measure, &QTimer::timeout, &measure,
                         [&] { peakSendQueues = std::max(peakSendQueues, sendQueuesOn(daemon.port())); });
        measure.start(MeasureEveryMs);
        SlowReaders peer(daemon.port(), OtherPeer, SlowConnections, Sip, SipEveryMs);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.state().connections, HttpDaemon::MaxConnections, PatienceMs);

        loadThePage(daemon.port(), Tries, LoadLimitMs);
        if (QTest::currentTestFailed())
            return;
        // The peer has had to give up places but has kept its share, and what the system holds for
        // it stays bounded.
        QTRY_VERIFY_WITH_TIMEOUT(peer.reopened() >= HttpDaemon::MaxConnections - HttpDaemon::MaxPlacesPerPeer,
                                 PatienceMs);
        QVERIFY2(peer.firstOnesOpen() >= HttpDaemon::MaxPlacesPerPeer,
                 qPrintable(QString::number(peer.firstOnesOpen())));
        QVERIFY2(peakSendQueues <= SendQueuesLimit, qPrintable(QString("%1 MiB").arg(peakSendQueues >> 20)));
    }

    void givesUpClientsThatTakeNoReplyAndTheirMemory()
    {
        constexpr int Tags = 60'000;
        constexpr int NonReaders = 100;
        constexpr int ReplyTimeoutMs = 2'000;
        const QByteArray request = TreeRequest;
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
        const QByteArray request = TreeRequest;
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
