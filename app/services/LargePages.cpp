#include "LargePages.h"

#include <gnu/libc-version.h>
#include <sys/auxv.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr char Tunables[] = "GLIBC_TUNABLES";
constexpr char LargePagesTunable[] = "glibc.malloc.hugetlb";
// Set while the program starts again: the process's id, which stays, the tunables that the user
// had, if any, and the name that the system shows for the process, which would become "exe".
constexpr char StartedAgain[] = "VESMIRA_LARGE_PAGES_ASKED";
constexpr char TunablesBefore[] = "VESMIRA_TUNABLES_BEFORE";
constexpr char NameBefore[] = "VESMIRA_NAME_BEFORE";

std::string firstLineOf(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

bool largePagesOnlyWhenAsked()
{
    // Such as "always [madvise] never", the mode in force in brackets.
    return firstLineOf("/sys/kernel/mm/transparent_hugepage/enabled").find("[madvise]") != std::string::npos;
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

// The program itself would not start again: it was given to the loader by hand, which the system
// then runs as the program. For a program with more rights than its user the loader ignores the
// tunable.
bool startedAsUsual()
{
    return getauxval(AT_BASE) != 0 && getauxval(AT_SECURE) == 0;
}

// A library loaded before the program's own, such as another allocator or a tool that follows the
// program, may gain nothing from large pages or lose the program when it starts again.
bool librariesLoadedFirst()
{
    for (const char* name : {"LD_PRELOAD", "LD_AUDIT"}) {
        const char* libraries = std::getenv(name);
        if (libraries && *libraries)
            return true;
    }
    return false;
}

std::string ownId()
{
    return std::to_string(getpid());
}

void forgetMarkers()
{
    unsetenv(StartedAgain);
    unsetenv(TunablesBefore);
    unsetenv(NameBefore);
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
}

} // namespace

void askForLargePages(char* argv[])
{
    const char* marker = std::getenv(StartedAgain);
    if (marker && marker == ownId()) {
        const char* name = std::getenv(NameBefore);
        if (name && *name)
            prctl(PR_SET_NAME, name, 0, 0, 0);
        restoreTunables();
        forgetMarkers();
        return;
    }
    forgetMarkers(); // of another process, whose environment was passed on as it stood

    const char* found = std::getenv(Tunables);
    const bool hadTunables = found;
    const std::string tunables = hadTunables ? found : "";
    if (tunables.find(LargePagesTunable) != std::string::npos || !largePagesOnlyWhenAsked() || !allocatorCanAsk() ||
        !startedAsUsual() || debugged() || librariesLoadedFirst())
        return;

    std::string asked = std::string(LargePagesTunable) + "=1";
    if (hadTunables) {
        setenv(TunablesBefore, tunables.c_str(), 1);
        if (!tunables.empty())
            asked = tunables + ":" + asked;
    }
    const std::string name = firstLineOf("/proc/self/comm");
    if (!name.empty())
        setenv(NameBefore, name.c_str(), 1);
    setenv(StartedAgain, ownId().c_str(), 1);
    setenv(Tunables, asked.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: on with small pages.
    restoreTunables();
    forgetMarkers();
}
