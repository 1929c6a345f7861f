/*
 * Runs the web export against real sockets on the local machine and compares what comes back with
 * the expected bytes. Most cases start a Program, switch the export on through its menu action and
 * take the port from the message box, so no port number is fixed here. The raw requests go through
 * ask() and get(), and okReply() and NotFound give the replies to expect. The last case lets a
 * browser load the page and follows the tree as tags come and go. Simulated devices are declared
 * before the Program that uses them and so outlive it.
 */
#include "WebServer.h"
#include "Browser.h"
#include "HttpAsk.h"
#include "HttpDaemon.h"
#include "ModalAnswers.h"
#include "Program.h"
#include "Settings.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QRegularExpression>

using namespace Sim;

namespace {

// An upper bound, not a delay: the QTRY macros go on as soon as the values match.
constexpr int PatienceMs = 60'000;
// Compared as a whole, so a change of header order, quoting or spacing in the server's reply makes
// the tests fail.
constexpr char NotFound[] =
    "HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n<h1> File Not Found </h1>";

/// Ticks "Web Export" and returns the port that the user is told.
quint16 switchOn(Program& program)
{
    // The box comes up while the action is being triggered, so it has to be expected beforehand.
    ModalAnswers modals;
    modals.expectBox();
    program.ui().trigger("actionWeb_Export");
    // A text ending in "at port 8080." gives 8080. With any other wording nothing is captured and
    // the result is 0, to which no request can connect.
    return QRegularExpression("^Web Server is running at port (\\d+)\\.$")
        .match(modals.last().text)
        .captured(1)
        .toUShort();
}

QByteArray ask(quint16 port, const QByteArray& request)
{
    return askUntilClosed(port, request, PatienceMs);
}

// The path goes into the request line unescaped, so that "/icons/../index" reaches the server
// exactly as written.
QByteArray get(quint16 port, const QByteArray& path)
{
    return ask(port, "GET " + path + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
}

// The reply has no Content-Length, so the end of the body is marked by the closing of the
// connection.
QByteArray okReply(const QByteArray& type, const QByteArray& body)
{
    return "HTTP/1.1 200 Ok\r\nContent-Type: " + type + "\r\n\r\n" + body;
}

bool acceptsConnections(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected();
}

} // namespace

class WebServerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, so the setting is off whatever the previous
    // one left behind.
    void init() { Settings::d->setTtlOn(false); }

    void servesThePageFilesAndNothingElse()
    {
        Program program;
        const quint16 port = switchOn(program);
        // The expected body is read from the program's resources, so the page can be edited
        // without touching this test.
        const QByteArray page = okReply("text/html; charset=\"utf-8\"", readFile(":/html/index"));
        for (const char* path : {"/", "/index.htm", "/index.html"})
            QCOMPARE(get(port, path), page);

        // The last entry has no extension: its reply is still 200, with nothing after
        // "Content-Type: ".
        const std::pair<QByteArray, QByteArray> files[] = {
            {"/_lib/jquery.js", "text/javascript"},  {"/website/menu.css", "text/css"},
            {"/icons/info.png", "image/png"},        {"/website/Transparent.gif", "image/gif"},
            {"/website/HG-Balken.jpg", "image/jpg"}, {"/icons/info", ""}};
        for (const auto& [path, type] : files)
            QCOMPARE(get(port, path), okReply(type, readFile(":/html" + path)));

        // Folders, ways up, a query and another case of letters all count as missing.
        // "/icons/../index" would lead to the page itself if it were resolved, and must still give
        // 404.
        for (const char* path :
             {"/missing", "/icons", "/icons/", "/../button/ok", "/icons/../index", "/?a=1", "/INDEX.HTML"})
            QCOMPARE(get(port, path), NotFound);
    }

    void answersOnlyGetAndRefusesAnEndlessLine()
    {
        Program program;
        const quint16 port = switchOn(program);
        QVERIFY(ask(port, "POST / HTTP/1.1\r\nGET / HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 501 Not Implemented\r\n"));
        // The blank line in front is skipped and the first line after it decides: taking the
        // second GET would return the page instead of 404.
        QCOMPARE(ask(port, "\r\nGET /missing HTTP/1.1\r\nGET / HTTP/1.1\r\n\r\n"), NotFound);
        // No line end is sent, so the server has to answer once the limit is passed instead of
        // waiting for the rest.
        QCOMPARE(ask(port, "GET /" + QByteArray(HttpDaemon::MaxHeadSize, 'x')),
                 "HTTP/1.1 414 URI Too Long\r\nContent-Type: text/plain\r\n\r\nThe request line is too long.\n");
    }

    void writesTheTreeAsWellFormedXml()
    {
        // The name holds the five characters that XML escapes, one that takes two QChars in
        // UTF-16, and two that XML 1.0 forbids, the \x01 and the last; the expected reply leaves
        // these two out.
        const QString name = QString::fromUtf8("<\"A\" & 'B'>\x01\xF0\x9F\x93\xA6\xEF\xBF\xBE");
        SimulatedReader device(passiveReader().withName(name).withAntennas(2).withTag(
            plainTag().withId(hexBytes("CAFE")).onAntennas({1})));
        Program program;
        const quint16 port = switchOn(program);
        const auto document = [](const QByteArray& readers) {
            return okReply("text/xml; charset=\"utf-8\"",
                           R"(<?xml version="1.0" encoding="UTF-8"?><root><item state="open" rel="root">)"
                           "<content><name>Vesmira</name></content>" +
                               readers + "</item></root>");
        };
        QCOMPARE(get(port, "/_xml_data.xml"), document(""));

        program.attach(device);
        program.scanUntilShown("CA-FE");
        QCOMPARE(get(port, "/_xml_data.xml"),
                 document(R"(<item state="open" rel="reader"><content><name>&lt;&quot;A&quot; &amp; &apos;B&apos;&gt;)"
                          "\xF0\x9F\x93\xA6</name></content>"
                          R"(<item rel="antenna"><content><name>Antenna # 1</name></content>)"
                          R"(<item rel="tag"><content><name>CA-FE</name></content></item></item>)"
                          R"(<item rel="antenna"><content><name>Antenna # 2</name></content></item></item>)"));
    }

    void switchesOffAndOnAndTakesTheNextFreePort()
    {
        Program program;
        const quint16 first = switchOn(program);
        program.ui().trigger("actionWeb_Export");
        // The port must be free again by now, or the squatter below could not listen on it.
        QVERIFY(!acceptsConnections(first));

        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::Any, first));
        const quint16 second = switchOn(program);
        // Not first + 1, as other programs on the machine may hold the ports in between.
        QVERIFY(second > first);
        QCOMPARE(get(second, "/missing"), NotFound);
    }

    void staysOffWithoutAFreePort()
    {
        ModalAnswers modals;
        WebServer server(nullptr, nullptr);
        QSignalSpy failed(&server, &WebServer::failedToStart);
        // This is the highest port number, so there is no next one to move on to.
        server.setFirstPort(65535);
        modals.expectBox();
        server.setEnabled(true);

        QCOMPARE(modals.last().icon, QMessageBox::Critical);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!server.isRunning());
    }

    void aPendingRequestDoesNotHoldUpTheExit()
    {
        // Declared outside the block to outlive the program and see its end of the connection
        // close.
        QTcpSocket waiting;
        {
            Program program;
            const quint16 port = switchOn(program);
            waiting.connectToHost(QHostAddress::LocalHost, port);
            waiting.write("GET /_xml_data.xml HTTP/1.1\r\n\r\n");
            QVERIFY(waiting.waitForBytesWritten());

            // Once a later request is answered, the first one is waiting for this thread.
            QTcpSocket later;
            later.connectToHost(QHostAddress::LocalHost, port);
            later.write("GET /missing HTTP/1.1\r\n\r\n");
            // This wait does not run the thread's event loop, so the first request stays
            // unanswered until the program ends.
            QVERIFY(later.waitForReadyRead());
        }
        QTRY_COMPARE(waiting.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(waiting.readAll(), "");
    }

    void aBrowserFollowsTheTree()
    {
        // Inserted as markup, this would become an image and be missing from the textContent that
        // shown() reads.
        const QString hostileName = "<img src=x onerror=alert(1)>";
        SimulatedReader device(passiveReader()
                                   .withName(hostileName)
                                   .withAntennas(2)
                                   .withTag(plainTag().withId(hexBytes("CAFE")).onAntennas({1})));
        std::optional<Program> program(std::in_place);
        program->attach(device);
        program->finishJobs();
        Browser browser(QString("http://127.0.0.1:%1/").arg(switchOn(*program)));
        // Joins the entries in document order, so one comparison covers their texts, number and
        // order.
        const auto shown = [&] {
            return browser
                .evaluate("[...document.querySelectorAll('.jstree-anchor')].map(a => a.textContent).join('|')")
                .toString();
        };
        const QString reader = "Vesmira|" + hostileName;
        QTRY_COMPARE_WITH_TIMEOUT(shown(), reader + "|Antenna # 1|Antenna # 2", PatienceMs);

        program->scanUntilShown("CA-FE");
        // Nothing here reloads the page: the new tag has to appear by the page's own doing.
        QTRY_COMPARE_WITH_TIMEOUT(shown(), reader + "|Antenna # 1|CA-FE|Antenna # 2", PatienceMs);
        browser.saveScreenshot("web page");
        QCOMPARE(browser.evaluate("document.title"), "Kivolt - Vesmira");
        // Yields the names of the resources that did not load with status 200, so a failure tells
        // which ones.
        QCOMPARE(browser.evaluate("performance.getEntriesByType('resource').filter(r => r.responseStatus != 200)"
                                  ".map(r => r.name).join()"),
                 "");

        // What the user has closed stays closed when the tree changes.
        browser.evaluate("document.querySelectorAll('.jstree-ocl')[2].click()");
        // The click above hit the third toggle: 0 is the root, 1 the reader and 2 "Antenna # 1".
        // That is why CA-FE is missing from the next comparison.
        device.addTag(plainTag().withId(hexBytes("BEEF")).onAntennas({2}));
        program->scanUntilShown("BE-EF");
        QTRY_COMPARE_WITH_TIMEOUT(shown(), reader + "|Antenna # 1|Antenna # 2|BE-EF", PatienceMs);

        program->ui().click("clearTagsButton");
        QTRY_COMPARE_WITH_TIMEOUT(shown(), reader + "|Antenna # 1|Antenna # 2", PatienceMs);
        // Ends the program while the browser still has the page open; by order of declaration the
        // browser would go first.
        program.reset();
    }
};

VESMIRA_TEST(WebServerTest)
#include "WebServerTest.moc"
