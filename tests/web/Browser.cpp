/*
 * Drives a headless Chromium for the web tests over its debugging pipe. The constructor starts the
 * process, opens the page and attaches to it; evaluate() and saveScreenshot() then talk to that
 * page. Everything passes through call(), which sends one JSON request and waits for the reply
 * with the same id. If none comes, the test fails with the end of the browser's log.
 */
#include "Browser.h"

#include "TestFailure.h"
#include "TestFiles.h"

#include <QFile>
#include <QJsonDocument>

#include <unistd.h>

namespace {
constexpr int PatienceMs = 60'000;
}

Browser::Browser(const QString& url)
{
    // The browser takes its commands on descriptor 3 and answers on 4; what it says of itself goes
    // to a file, to be shown when it fails.
    QStringList arguments = {"-c",
                             R"(log=$1; shift; exec chromium "$@" 3<&0 4>&1 </dev/null >"$log" 2>&1)",
                             "chromium",
                             logPath(),
                             "--headless",
                             "--remote-debugging-pipe",
                             "--user-data-dir=" + m_profile.path(),
                             "--window-size=1100,700",
                             "--disable-gpu",
                             "--disable-quic",
                             "--no-first-run",
                             "--no-proxy-server",
                             "--disable-background-networking",
                             "--disable-component-update",
                             "--disable-sync",
                             "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"};
    if (::geteuid() == 0)
        arguments << "--no-sandbox"; // it refuses to start as root otherwise
    // The shell applies redirections from left to right, so 3 and 4 have to copy the pipes before
    // standard input and output are pointed elsewhere. With exec the browser replaces the shell
    // and becomes the process that m_process watches.
    m_process.start("sh", arguments);

    // Both calls go to the browser itself, as m_session is still empty. From here on each request
    // carries the session and reaches the page.
    const QJsonValue target = call("Target.createTarget", {{"url", url}})["targetId"];
    m_session = call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}})["sessionId"].toString();
}

Browser::~Browser()
{
    m_process.closeWriteChannel(); // ends it
    m_process.waitForFinished();
}

QVariant Browser::evaluate(const QString& expression)
{
    const QJsonObject answer = call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    return answer["result"].toObject()["value"].toVariant();
}

void Browser::saveScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("VESMIRA_SCREENSHOTS");
    // Without the environment variable not even the picture is requested.
    if (!folder.isEmpty())
        writeFile(folder + '/' + name + ".png",
                  QByteArray::fromBase64(call("Page.captureScreenshot")["data"].toString().toLatin1()));
}

QString Browser::logPath() const
{
    return m_profile.filePath("browser.log");
}

QString Browser::lastWords() const
{
    QFile log(logPath());
    if (!log.open(QIODevice::ReadOnly))
        return "nothing";
    constexpr qint64 TailBytes = 4000;
    // A log shorter than 4000 bytes would give a negative position, so it is read from the start.
    log.seek(std::max<qint64>(0, log.size() - TailBytes));
    return QString::fromLocal8Bit(log.readAll());
}

QJsonObject Browser::call(const QString& method, const QJsonObject& parameters)
{
    QJsonObject request{{"id", ++m_lastId}, {"method", method}, {"params", parameters}};
    if (!m_session.isEmpty())
        request["sessionId"] = m_session;
    m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\0');

    std::optional<QJsonObject> result;
    const auto answered = [&] {
        // Messages end with a zero byte, and a read can stop in the middle of one. The piece after
        // the last zero is kept for the next read: "A\0B" yields A and keeps B. Events and replies
        // with another id are dropped.
        QByteArrayList messages = (m_received + m_process.readAllStandardOutput()).split('\0');
        m_received = messages.takeLast();
        for (const QByteArray& text : qAsConst(messages)) {
            if (const QJsonDocument message = QJsonDocument::fromJson(text); message["id"] == m_lastId)
                result = message["result"].toObject();
        }
        // A browser that has ended will not answer any more, so the wait stops at once instead of
        // using up its minute.
        return result || m_process.state() == QProcess::NotRunning;
    };
    if (!QTest::qWaitFor(answered, PatienceMs) || !result)
        failTest("The browser did not answer " + method + ". It said:\n" + lastWords());
    return result.value_or(QJsonObject());
}
