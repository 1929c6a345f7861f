#include "HttpDaemon.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <limits>
#include <utility>

namespace {

constexpr uint MinimumTraceLevel = 10;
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
{
    for (quint16 port = firstPort; port < std::numeric_limits<quint16>::max() && !isListening(); ++port)
        listen(QHostAddress::Any, port);
    trc(0, "Listening to port " + QString::number(serverPort()));
}

void HttpDaemon::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor) || m_paused || m_connections >= MaxConnections) {
        delete socket;
        return;
    }
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readClient(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->setReadBufferSize(MaxLineSize);

    auto* timeout = new QTimer(socket);
    timeout->setObjectName("requestTimeout");
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, [this, socket] {
        trc(1, "Closing a connection that sent no request");
        socket->abort();
        socket->deleteLater();
    });
    timeout->start(m_requestTimeoutMs);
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
        delete socket->findChild<QTimer*>("requestTimeout");
        if (words[0] == "GET")
            return httpGet(socket, words.value(1));
        return reply(socket, NotImplemented, "text/plain", "Only GET requests are served.\n");
    }
    if (socket->bytesAvailable() >= MaxLineSize)
        socket->abort();
}

void HttpDaemon::httpGet(QTcpSocket* socket, const QString& path)
{
    const bool present = isPageFile(path);
    trc(0, [&] { return "Request for resource: " + path; });
    trc(0, [&] { return QString("Checking if resource is present: ") + (present ? "OK" : "ERROR"); });

    if (path == "/" || path == "/index.htm" || path == "/index.html") {
        reply(socket, Ok, HtmlType, readPageFile("/index"));
    } else if (path == "/_xml_data.xml") {
        // However many clients ask, the GUI thread has one document to build at a time.
        m_waitingForTree << socket;
        if (m_waitingForTree.size() == 1)
            emit treeRequested();
    } else if (present) {
        reply(socket, Ok, contentTypeOf(path), readPageFile(path));
    } else {
        reply(socket, "404 Not Found", HtmlType, "<h1> File Not Found </h1>");
    }
}

void HttpDaemon::sendTree(const QString& document)
{
    const QByteArray body = document.toUtf8();
    for (const QPointer<QTcpSocket>& socket : std::exchange(m_waitingForTree, {})) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            reply(socket, Ok, R"(text/xml; charset="utf-8")", body);
    }
}

void HttpDaemon::reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& contentType,
                       const QByteArray& body)
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\n\r\n");
    socket->write(body);
    socket->flush();
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        trc(1, "Connection closed");
}
