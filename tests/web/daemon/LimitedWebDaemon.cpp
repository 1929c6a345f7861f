// Serves the web page from a process that may hold no more than 1,024 files, as a program started
// from an ordinary shell may. It prints its port and runs until it is ended. The one argument is the
// time in milliseconds that a client may take to send its request line.

#include "HttpDaemon.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr rlim_t FileLimit = 1024;

} // namespace

int main(int argc, char* argv[])
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(FileLimit, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1;

    const QCoreApplication application(argc, argv);
    HttpDaemon daemon(0);
    if (argc > 1)
        daemon.setRequestTimeout(QString(argv[1]).toInt());
    std::printf("%u\n", daemon.serverPort());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
