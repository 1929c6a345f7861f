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
    ++m_connections;
    connect(socket, &QObject::destroyed, this, &HttpDaemon::clientGone);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readClient(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->setReadBufferSize(MaxLineSize);
    m_arrivals.push_back({socket, {}});
    m_arrivals.back().since.start();

    if (isFull()) {
        // No pending connection is allowed, so the server accepts nothing until there is room,
        // also in the run of accepts that it is in.
        setMaxPendingConnections(0);
        pauseAccepting();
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

void HttpDaemon::readClient(QTcpSocket* socket)
{
    static const QRegularExpression separator("[ \r\n]+");
    if (m_paused)
        return;
    while (socket->canReadLine()) {
        const QString line = QString::fromLatin1(socket->readLine());
        trc(1, [&] { return "Read line: " + line; });
        const QStringList words = line.split(separator);
        if (words.size() == 2 && words[0].isEmpty())
            continue; // an empty line before the request line is allowed

        // The header lines are thrown away. Left unread, they would make closing reset the connection.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        socket->setReadBufferSize(0);
        const auto arrival = std::find_if(m_arrivals.begin(), m_arrivals.end(),
                                          [socket](const Arrival& waiting) { return waiting.socket == socket; });
        if (arrival != m_arrivals.end())
            m_arrivals.erase(arrival);
        armRequestTimer();
        auto* answer = new HttpReply(socket, m_replyTimeoutMs);
        if (words[0] == "GET")
            return httpGet(answer, words.value(1));
        return reply(answer, NotImplemented, "text/plain", "Only GET requests are served.\n");
    }
    if (socket->bytesAvailable() >= MaxLineSize)
        socket->abort();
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
    if (answer->socket()->state() == QAbstractSocket::UnconnectedState)
        trc(1, "Connection closed");
}

const QByteArray& HttpDaemon::pageFile(const QString& path)
{
    auto file = m_pageFiles.find(path);
    if (file == m_pageFiles.end())
        file = m_pageFiles.insert(path, readPageFile(path));
    return *file;
}
