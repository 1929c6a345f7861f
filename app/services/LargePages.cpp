#include "LargePages.h"

#include <gnu/libc-version.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr char Tunables[] = "GLIBC_TUNABLES";
constexpr char LargePagesTunable[] = "glibc.malloc.hugetlb";
// Set while the program starts again, the second with the tunables that the user had, if any.
constexpr char StartedAgain[] = "VESMIRA_LARGE_PAGES_ASKED";
constexpr char TunablesBefore[] = "VESMIRA_TUNABLES_BEFORE";

bool largePagesOnlyWhenAsked()
{
    // Such as "always [madvise] never", the mode in force in brackets.
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(mode, line);
    return line.find("[madvise]") != std::string::npos;
}

bool allocatorCanAsk()
{
    // The allocator asks since its version 2.35; older ones pass the tunable over.
    int major = 0;
    int minor = 0;
    return std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) == 2 &&
           (major > 2 || (major == 2 && minor >= 35));
}

bool debugged()
{
    std::ifstream status("/proc/self/status");
    constexpr char Tracer[] = "TracerPid:";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, sizeof Tracer - 1, Tracer) == 0)
            return std::atoi(line.c_str() + sizeof Tracer - 1) != 0;
    }
    return false;
}

// Under valgrind, whose allocator stands in for the system's, starting again would leave it behind.
bool allocatorReplaced()
{
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "vgpreload");
}

void restoreTunables()
{
    const char* before = std::getenv(TunablesBefore);
    if (before) {
        const std::string tunables(before);
        setenv(Tunables, tunables.c_str(), 1);
    } else {
        unsetenv(Tunables);
    }
    unsetenv(TunablesBefore);
    unsetenv(StartedAgain);
}

} // namespace

void askForLargePages(char* argv[])
{
    if (std::getenv(StartedAgain)) {
        restoreTunables();
        return;
    }
    const char* found = std::getenv(Tunables);
    const bool hadTunables = found;
    const std::string tunables = hadTunables ? found : "";
    if (tunables.find(LargePagesTunable) != std::string::npos || !largePagesOnlyWhenAsked() || !allocatorCanAsk() ||
        debugged() || allocatorReplaced())
        return;

    std::string asked = std::string(LargePagesTunable) + "=1";
    if (hadTunables) {
        setenv(TunablesBefore, tunables.c_str(), 1);
        if (!tunables.empty())
            asked = tunables + ":" + asked;
    }
    setenv(StartedAgain, "1", 1);
    setenv(Tunables, asked.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: on with small pages.
    restoreTunables();
}
