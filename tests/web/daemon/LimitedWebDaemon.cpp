// Serves the web page from a process that may hold no more than 1,024 files, as a program started
// from an ordinary shell may. It prints its port and runs until it is ended. For each line on its
// standard input it prints the connections it holds, the files it has open and the bytes that its
// heap has in use.
//
// Options: --request-timeout MS and --reply-timeout MS set the daemon's limits; --tags N serves a
// tree of one reader with N tags, built anew for each request as the program builds it.

#include "HttpDaemon.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTcpSocket>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define LIMITED_DAEMON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIMITED_DAEMON_ASAN 1
#endif
#endif

#ifdef LIMITED_DAEMON_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr rlim_t FileLimit = 1024;

size_t heapBytesInUse()
{
#ifdef LIMITED_DAEMON_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

QString treeOfTags(int tags)
{
    QString document = R"(<?xml version="1.0" encoding="UTF-8"?><root><item state="open" rel="root">)"
                       "<content><name>Vesmira</name></content>"
                       R"(<item state="open" rel="reader"><content><name>Reader</name></content>)";
    for (int tag = 0; tag < tags; ++tag)
        document += QString(R"(<item rel="tag"><content><name>E2-00-34-12-01-23-45-67-%1</name></content></item>)")
                        .arg(tag, 8, 16, QChar('0'));
    return document + "</item></item></root>";
}

} // namespace

int main(int argc, char* argv[])
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(FileLimit, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1;

    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    const QCommandLineOption requestTimeout("request-timeout", "", "ms", "0");
    const QCommandLineOption replyTimeout("reply-timeout", "", "ms", "0");
    const QCommandLineOption tags("tags", "", "count", "0");
    options.addOptions({requestTimeout, replyTimeout, tags});
    options.process(application);

    HttpDaemon daemon(0);
    if (const int ms = options.value(requestTimeout).toInt())
        daemon.setRequestTimeout(ms);
    if (const int ms = options.value(replyTimeout).toInt())
        daemon.setReplyTimeout(ms);
    // Queued, as from the GUI thread: the requests that come meanwhile wait for the same document.
    QObject::connect(
        &daemon, &HttpDaemon::treeRequested, &daemon,
        [&daemon, count = options.value(tags).toInt()] { daemon.sendTree(treeOfTags(count)); }, Qt::QueuedConnection);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &daemon, [&] {
        char lines[256];
        const ssize_t size = ::read(STDIN_FILENO, lines, sizeof lines);
        if (size <= 0)
            return QCoreApplication::exit();
        for (const char character : std::string_view(lines, size)) {
            if (character != '\n')
                continue;
            const int connections = daemon.findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly).size();
            const int files = QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size();
            std::printf("%d %d %zu\n", connections, files, heapBytesInUse());
        }
        std::fflush(stdout);
    });

    std::printf("%u\n", daemon.serverPort());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
