#include "HttpDaemon.h"

#include "HttpReply.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/socket.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr uint MinimumTraceLevel = 10;
// The connections that the system holds while the daemon has no room (Qt asks for 50); the system
// takes at most net.core.somaxconn.
constexpr int ListenBacklog = 1024;
constexpr char PageFolder[] = ":/html";
constexpr char Ok[] = "200 Ok";
constexpr char HtmlType[] = R"(text/html; charset="utf-8")";
constexpr char NotImplemented[] = "501 Not Implemented";
constexpr char LineTooLong[] = "414 URI Too Long";
constexpr char HeadTooLarge[] = "431 Request Header Fields Too Large";
constexpr char PlainType[] = "text/plain";

QByteArray contentTypeOf(const QString& path)
{
    static constexpr std::pair<const char*, const char*> Types[] = {
        {"js", "text/javascript"}, {"css", "text/css"},  {"png", "image/png"},
        {"gif", "image/gif"},      {"jpg", "image/jpg"},
    };
    for (const auto& [ending, type] : Types) {
        if (path.endsWith(ending))
            return type;
    }
    return {};
}

bool isPageFile(const QString& path)
{
    return !path.split('/').contains("..") && QFileInfo(PageFolder + path).isFile();
}

QByteArray readPageFile(const QString& path)
{
    QFile file(PageFolder + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

HttpDaemon::HttpDaemon(quint16 firstPort, QObject* parent)
    : QTcpServer(parent)
    , QkivTraceModule("HttpDaemon", MinimumTraceLevel)
    , m_pendingLimit(maxPendingConnections())
{
    for (quint16 port = firstPort; port < std::numeric_limits<quint16>::max() && !isListening(); ++port)
        listen(QHostAddress::Any, port);
    if (isListening())
        ::listen(static_cast<int>(socketDescriptor()), ListenBacklog);
    trc(0, "Listening to port " + QString::number(serverPort()));

    m_requestTimer.setSingleShot(true);
    m_requestTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_requestTimer, &QTimer::timeout, this, &HttpDaemon::letGoOfSilentClients);
    m_shareTimer.setSingleShot(true);
    m_shareTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_shareTimer, &QTimer::timeout, this, &HttpDaemon::shareOutPlaces);
}

void HttpDaemon::setRequestTimeout(int ms)
{
    m_requestTimeoutMs = ms;
    armRequestTimer();
}

void HttpDaemon::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor) || m_paused || isFull()) {
        delete socket;
        return;
    }
    // Fixed, so that the system cannot grow it for a client that reads slowly. The system doubles
    // what it is asked for, for its own bookkeeping.
    const int sendBuffer = SendBufferSize / 2;
    ::setsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    ++m_connections;
    connect(socket, &QObject::destroyed, this, &HttpDaemon::clientGone);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readClient(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->setReadBufferSize(MaxHeadSize);
    m_arrivals.push_back({socket, {}, {}, 0});
    m_arrivals.back().since.start();
    m_places.erase(std::remove_if(m_places.begin(), m_places.end(), [](const Place& place) { return !place.socket; }),
                   m_places.end());
    m_places.push_back({socket, socket->peerAddress(), {}});
    m_places.back().since.start();

    if (isFull()) {
        // No pending connection is allowed, so the server accepts nothing until there is room,
        // also in the run of accepts that it is in.
        setMaxPendingConnections(0);
        pauseAccepting();
        shareOutPlaces();
    }
    armRequestTimer();
}

void HttpDaemon::clientGone()
{
    if (isFull()) {
        setMaxPendingConnections(m_pendingLimit);
        resumeAccepting();
    }
    --m_connections;
    armRequestTimer();
}

void HttpDaemon::armRequestTimer()
{
    while (!m_arrivals.empty() && !m_arrivals.front().socket)
        m_arrivals.pop_front();
    if (m_arrivals.empty())
        return m_requestTimer.stop();
    const int limit = requestLimitMs();
    m_requestTimer.start(static_cast<int>(std::max<qint64>(0, limit - m_arrivals.front().since.elapsed())));
}

void HttpDaemon::letGoOfSilentClients()
{
    const int limit = requestLimitMs();
    while (!m_arrivals.empty() && (!m_arrivals.front().socket || m_arrivals.front().since.elapsed() >= limit)) {
        if (QTcpSocket* socket = m_arrivals.front().socket) {
            trc(1, "Closing a connection that sent no request");
            socket->abort();
            socket->deleteLater();
        }
        m_arrivals.pop_front();
    }
    armRequestTimer();
}

void HttpDaemon::shareOutPlaces()
{
    m_shareTimer.stop();
    if (!isFull())
        return;
    // A browser opens a few connections to a server; the younger ones are left alone, so that a
    // burst of short requests from one address is served.
    QHash<QHostAddress, int> older;
    qint64 nextComingOfAge = -1;
    for (const Place& place : m_places) {
        if (!place.socket || place.socket->state() != QAbstractSocket::ConnectedState)
            continue;
        const qint64 age = place.since.elapsed();
        if (age < PeerShareAgeMs) {
            const qint64 untilOfAge = PeerShareAgeMs - age;
            nextComingOfAge = nextComingOfAge < 0 ? untilOfAge : std::min(nextComingOfAge, untilOfAge);
        } else if (++older[place.peer] > MaxPlacesPerPeer) {
            trc(1, "Closing a connection of an address that holds too many");
            HttpReply::reset(place.socket);
        }
    }
    if (nextComingOfAge >= 0)
        m_shareTimer.start(static_cast<int>(nextComingOfAge));
}

void HttpDaemon::readClient(QTcpSocket* socket)
{
    static const QRegularExpression separator("[ \r\n]+");
    if (m_paused)
        return;
    const auto arrival = std::find_if(m_arrivals.begin(), m_arrivals.end(),
                                      [socket](const Arrival& waiting) { return waiting.socket == socket; });
    if (arrival == m_arrivals.end())
        return;
    while (socket->canReadLine()) {
        const QByteArray bytes = socket->readLine();
        arrival->headSize += bytes.size();
        if (arrival->headSize > MaxHeadSize)
            break;
        const QString line = QString::fromLatin1(bytes);
        const QStringList words = line.split(separator);
        const bool empty = words.size() == 2 && words[0].isEmpty();
        if (arrival->request.isEmpty()) {
            trc(1, [&] { return "Read line: " + line; });
            if (empty)
                continue; // an empty line before the request line is allowed
            arrival->request = words;
            // Header lines, which are not used, follow a request line that names its version, up
            // to an empty line.
            if (words.size() > 3)
                continue;
        } else if (!empty) {
            continue;
        }
        return answerRequest(arrival);
    }
    // No line can end within the bound any more.
    if (arrival->headSize > MaxHeadSize || arrival->headSize + socket->bytesAvailable() >= MaxHeadSize) {
        if (arrival->request.isEmpty())
            return refuseRequest(arrival, LineTooLong, "The request line is too long.\n");
        return refuseRequest(arrival, HeadTooLarge, "The header lines are too long.\n");
    }
}

HttpReply* HttpDaemon::takeRequest(Arrivals::iterator arrival)
{
    QTcpSocket* socket = arrival->socket;
    m_arrivals.erase(arrival);
    // What the client sends from now on is thrown away. Left unread, it would make closing reset
    // the connection, and the client could lose its reply.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    socket->setReadBufferSize(0);
    socket->readAll();
    armRequestTimer();
    auto* answer = new HttpReply(socket, m_replyTimeoutMs);
    connect(answer, &QObject::destroyed, this, [this] { trc(1, "Connection closed"); });
    return answer;
}

void HttpDaemon::answerRequest(Arrivals::iterator arrival)
{
    const QStringList request = arrival->request;
    HttpReply* answer = takeRequest(arrival);
    if (request[0] == "GET")
        return httpGet(answer, request.value(1));
    reply(answer, NotImplemented, PlainType, "Only GET requests are served.\n");
}

void HttpDaemon::refuseRequest(Arrivals::iterator arrival, const QByteArray& status, const QByteArray& reason)
{
    trc(1, "Refusing a request: " + QString::fromLatin1(status));
    reply(takeRequest(arrival), status, PlainType, reason);
}

void HttpDaemon::httpGet(HttpReply* answer, const QString& path)
{
    const bool present = isPageFile(path);
    trc(0, [&] { return "Request for resource: " + path; });
    trc(0, [&] { return QString("Checking if resource is present: ") + (present ? "OK" : "ERROR"); });

    if (path == "/" || path == "/index.htm" || path == "/index.html") {
        reply(answer, Ok, HtmlType, pageFile("/index"));
    } else if (path == "/_xml_data.xml") {
        // However many clients ask, the GUI thread has one document to build at a time.
        m_waitingForTree << answer;
        if (m_waitingForTree.size() == 1)
            emit treeRequested();
    } else if (present) {
        reply(answer, Ok, contentTypeOf(path), pageFile(path));
    } else {
        reply(answer, "404 Not Found", HtmlType, "<h1> File Not Found </h1>");
    }
}

void HttpDaemon::sendTree(const QString& document)
{
    const QByteArray body = document.toUtf8();
    // A document that has not changed is not held twice.
    if (body != m_tree)
        m_tree = body;
    for (const QPointer<HttpReply>& answer : std::exchange(m_waitingForTree, {})) {
        if (!answer || answer->socket()->state() != QAbstractSocket::ConnectedState)
            continue;
        ++m_treeReplies;
        connect(answer, &QObject::destroyed, this, [this] {
            if (--m_treeReplies == 0)
                m_tree.clear();
        });
        reply(answer, Ok, R"(text/xml; charset="utf-8")", m_tree);
    }
}

void HttpDaemon::reply(HttpReply* answer, const QByteArray& status, const QByteArray& contentType,
                       const QByteArray& body)
{
    answer->send("HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\n\r\n", body);
}

const QByteArray& HttpDaemon::pageFile(const QString& path)
{
    auto file = m_pageFiles.find(path);
    if (file == m_pageFiles.end())
        file = m_pageFiles.insert(path, readPageFile(path));
    return *file;
}
