/*
 * Checks how the web server bounds its clients: which requests it refuses, how long it waits for
 * an unfinished one, and how many connections it holds at once. Except in the last test, the
 * daemon lives in the test's own thread, so it accepts, reads and replies only while a wait such
 * as ask() or QTRY_VERIFY runs the event loop. That also lets the tests count its child sockets to
 * see how many connections it has accepted. Clients asking for the tree serve as occupants of
 * places, since they stay until sendTree() answers them.
 */
#include "BuiltProgram.h"
#include "HttpAsk.h"
#include "HttpDaemon.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

constexpr int PatienceMs = 60'000;
// More than the 1,024 files the program may hold, so it cannot keep them all open at once.
constexpr int IdleClients = 1'100;
constexpr char NotImplemented[] =
    "HTTP/1.1 501 Not Implemented\r\nContent-Type: text/plain\r\n\r\nOnly GET requests are "
    "served.\n";

QByteArray page()
{
    // No length is announced in the header, so the reply ends where the server closes the
    // connection, which is why ask() reads until then.
    return "HTTP/1.1 200 Ok\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n" + readFile(":/html/index");
}

QByteArray ask(quint16 port, const QByteArray& request)
{
    return askUntilClosed(port, request, PatienceMs);
}

using Clients = std::vector<std::unique_ptr<QTcpSocket>>;

/// Connections that send a beginning of a request, or nothing, and then wait.
Clients idleClients(quint16 port, int count)
{
    // Dealt out in turn: client 0 sends nothing, client 3 sends "HEA", and client 4 again sends
    // nothing.
    const QByteArray beginnings[] = {"", "GET / HTTP/1.1", "\r\n", "HEA"};
    Clients clients;
    for (int i = 0; i < count; ++i) {
        auto& client = clients.emplace_back(std::make_unique<QTcpSocket>());
        client->connectToHost(QHostAddress::LocalHost, port);
        client->write(beginnings[i % std::size(beginnings)]);
    }
    return clients;
}

// Looks at the states as they are now. They change only while the event loop runs, so a caller
// that expects a change has to retry.
int countIn(const Clients& clients, QAbstractSocket::SocketState state)
{
    return static_cast<int>(
        std::count_if(clients.begin(), clients.end(), [&](const auto& client) { return client->state() == state; }));
}

constexpr char Tree[] = "<root/>";

QByteArray treeReply()
{
    return QByteArray("HTTP/1.1 200 Ok\r\nContent-Type: text/xml; charset=\"utf-8\"\r\n\r\n") + Tree;
}

/// Connections, one at a time, that ask for the tree and wait for it: the daemon holds them until
/// it is given the tree. They come from as many addresses as it takes for each to hold no more than
/// its share of places.
Clients treeWaiters(const HttpDaemon& daemon, int count)
{
    constexpr int Addresses = HttpDaemon::MaxConnections / HttpDaemon::MaxPlacesPerPeer;
    const quint32 firstAddress = QHostAddress(QHostAddress::LocalHost).toIPv4Address() + 1;
    // Connections already there are counted in: with 5 before, the third client (i = 2) waits
    // until the daemon has 8.
    const int before = daemon.findChildren<QTcpSocket*>().size();
    Clients clients;
    for (int i = 0; i < count; ++i) {
        auto& client = clients.emplace_back(std::make_unique<QTcpSocket>());
        client->bind(QHostAddress(firstAddress + static_cast<quint32>(i % Addresses)));
        client->connectToHost(QHostAddress::LocalHost, daemon.serverPort());
        client->write("GET /_xml_data.xml HTTP/1.1\r\n\r\n");
        // Running the loop here lets the daemon accept this client before the next one connects.
        // If it does not within the patience, the list may come back shorter than asked for.
        if (!QTest::qWaitFor([&] { return daemon.findChildren<QTcpSocket*>().size() == before + i + 1; }, PatienceMs))
            break;
    }
    return clients;
}

} // namespace

class WebServerLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void answersEveryMethodButGetWithAnError()
    {
        HttpDaemon daemon(0);
        const quint16 port = daemon.serverPort();
        for (const char* request :
             {"HEAD / HTTP/1.1\r\n\r\n", "POST / HTTP/1.1\r\n\r\nbody", "get / HTTP/1.1\r\n\r\n",
              "\r\n\r\nPUT /index HTTP/1.1\r\nHost: x\r\n\r\n", " GET / HTTP/1.1\r\n\r\n", "HEAD /\r\n"})
            QCOMPARE(ask(port, request), NotImplemented);
        // An empty line ahead of the request line is skipped, whereas the space ahead of GET above
        // gets the request refused.
        QCOMPARE(ask(port, "\r\nGET / HTTP/1.1\r\nHost: x\r\n\r\n"), page());
        // A request line without a version has no header lines behind it.
        QCOMPARE(ask(port, "GET /\r\n"), page());
    }

    void letsGoOfAClientThatSendsNoWholeRequest()
    {
        HttpDaemon daemon(0);
        daemon.setRequestTimeout(100);
        // The last beginning has a whole request line but lacks the empty line that ends the
        // header, so it counts as unfinished too. An empty result means closed without a reply, as
        // opposed to "still open".
        for (const char* beginning : {"", "GET / HTTP/1.1", "\r\n\r\n", "GET / HTTP/1.1\r\nHost: x\r\n"})
            QCOMPARE(ask(daemon.serverPort(), beginning), "");
    }

    void servesARequestLineThatComesInPieces()
    {
        HttpDaemon daemon(0);
        QTcpSocket browser;
        browser.connectToHost(QHostAddress::LocalHost, daemon.serverPort());
        qint64 sent = 0;
        // Each piece waits at the server, which reads nothing until the line is whole.
        for (const char* piece : {"GE", "T / HT", "TP/1.1\r"}) {
            sent += browser.write(piece);
            // The child is null until the daemon accepts the connection, so this has to come
            // before the next line uses it.
            QTRY_VERIFY(daemon.findChild<QTcpSocket*>());
            // The unread bytes must grow to 2, 8 and then 15; had the server read any of them, the
            // count would fall short.
            QTRY_COMPARE(daemon.findChild<QTcpSocket*>()->bytesAvailable(), sent);
        }
        browser.write("\nHost: x\r\n\r\n");
        QTRY_COMPARE(browser.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(browser.readAll(), page());
    }

    void countsOnlyTheConnectionsStillOpen()
    {
        constexpr int Wave = 50; // clients connect in waves of this many
        // Rounding down and adding 2 always gives over a wave more clients than places: a limit of
        // 120 would make 4 waves, or 200 clients. If one way of ending kept its places, its own
        // round would run out of them.
        constexpr int Waves = HttpDaemon::MaxConnections / Wave + 2;
        HttpDaemon daemon(0);
        const quint16 port = daemon.serverPort();
        const auto allClosed = [](const Clients& clients) {
            return countIn(clients, QAbstractSocket::UnconnectedState) == static_cast<int>(clients.size());
        };
        // Answered, refused for their method, and let go for saying nothing: each gives its place back.
        for (const QByteArray request : {"GET / HTTP/1.1\r\n\r\n", "PUT / HTTP/1.1\r\n\r\n", ""}) {
            // Silent clients end only by the timeout, so theirs is cut to 1 ms; the others get the
            // default, so that they are answered rather than timed out.
            daemon.setRequestTimeout(request.isEmpty() ? 1 : HttpDaemon::DefaultRequestTimeoutMs);
            for (int wave = 0; wave < Waves; ++wave) {
                Clients clients;
                for (int i = 0; i < Wave; ++i) {
                    auto& client = clients.emplace_back(std::make_unique<QTcpSocket>());
                    client->connectToHost(QHostAddress::LocalHost, port);
                    client->write(request);
                }
                QTRY_VERIFY_WITH_TIMEOUT(allClosed(clients), PatienceMs);
                // Nine characters cover "HTTP/1.1 ", which the page and the refusal have in
                // common.
                for (const auto& client : clients)
                    QCOMPARE(client->readAll().left(9), request.isEmpty() ? "" : "HTTP/1.1 ");
            }
        }
        QTRY_VERIFY(daemon.findChildren<QTcpSocket*>().isEmpty());
        daemon.setRequestTimeout(HttpDaemon::DefaultRequestTimeoutMs);
        QCOMPARE(ask(port, "GET / HTTP/1.1\r\n\r\n"), page());
    }

    void holdsAConnectionOverTheLimitUntilThereIsRoom()
    {
        HttpDaemon daemon(0);
        const quint16 port = daemon.serverPort();
        const Clients waiting = treeWaiters(daemon, HttpDaemon::MaxConnections);
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, port);
        late.write("GET / HTTP/1.1\r\n\r\n");
        // The system completes the connection by itself, so the client is connected although the
        // daemon has not accepted it.
        QTRY_COMPARE(late.state(), QAbstractSocket::ConnectedState);
        // Gives the daemon a chance to accept the late client, so that the unchanged count below
        // means something.
        QCoreApplication::processEvents();
        QCOMPARE(daemon.findChildren<QTcpSocket*>().size(), HttpDaemon::MaxConnections);

        daemon.sendTree(Tree);
        QTRY_COMPARE_WITH_TIMEOUT(late.state(), QAbstractSocket::UnconnectedState, PatienceMs);
        QCOMPARE(late.readAll(), page());
        QCOMPARE(countIn(waiting, QAbstractSocket::UnconnectedState), HttpDaemon::MaxConnections);
        for (const auto& client : waiting)
            QCOMPARE(client->readAll(), treeReply());
    }

    void givesASilentConnectionASecondOnlyWhileFull()
    {
        constexpr int RoomTimeoutMs = 3'000;
        HttpDaemon daemon(0);
        const quint16 port = daemon.serverPort();
        daemon.setRequestTimeout(RoomTimeoutMs);
        // Two places stay free: the silent client takes one, and the daemon is still one short of
        // full.
        Clients waiting = treeWaiters(daemon, HttpDaemon::MaxConnections - 2);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(ask(port, "GET / HT"), "");
        QVERIFY(clock.elapsed() >= RoomTimeoutMs);

        // Full, it waits a second, and not as long as there is room for.
        daemon.setRequestTimeout(10 * PatienceMs);
        waiting.push_back(std::move(treeWaiters(daemon, 1).front()));
        clock.restart();
        // This client takes the last place. The timeout is now 600,000 ms, ten times what ask()
        // waits, so only the shorter limit for a full daemon can end it with an empty result.
        QCOMPARE(ask(port, "GET / HT"), "");
        QVERIFY(clock.elapsed() >= HttpDaemon::FullRequestTimeoutMs);

        // The requests that are in keep their places.
        daemon.sendTree(Tree);
        QTRY_COMPARE_WITH_TIMEOUT(countIn(waiting, QAbstractSocket::UnconnectedState), int(waiting.size()), PatienceMs);
        for (const auto& client : waiting)
            QCOMPARE(client->readAll(), treeReply());
    }

    void idleClientsLeaveAProgramOfOrdinaryLimitsServing()
    {
        constexpr int Wave = 50; // clients connect in waves of this many
        BuiltProgram daemon("limited_web_daemon", {"--request-timeout", "500"});
        // The program prints its port first; a line that is no number becomes 0.
        const quint16 port = daemon.readLine().toUShort();
        QVERIFY(port != 0);
        Clients clients;
        for (int wave = 0; wave < IdleClients / Wave; ++wave) {
            for (auto& client : idleClients(port, Wave))
                clients.push_back(std::move(client));
            // Letting each wave connect before the next keeps the number of pending connections
            // small.
            QTRY_VERIFY_WITH_TIMEOUT(countIn(clients, QAbstractSocket::ConnectingState) == 0, PatienceMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(countIn(clients, QAbstractSocket::UnconnectedState) >=
                                     IdleClients - HttpDaemon::MaxConnections,
                                 PatienceMs);
        // Once the idle ones have been let go, others are served again.
        QTRY_COMPARE_WITH_TIMEOUT(ask(port, "GET / HTTP/1.1\r\n\r\n"), page(), PatienceMs);
    }
};

VESMIRA_TEST(WebServerLimitsTest)
#include "WebServerLimitsTest.moc"
