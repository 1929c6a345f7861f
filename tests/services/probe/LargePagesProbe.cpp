// Asks for large pages as the program does, then says what it has: its arguments, whether it was
// started again, the tunables and markers in the environment that it would pass on, and whether a
// large block of its heap may be backed by large pages.
#include "LargePages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace {

// Whether the mapping that holds the address was marked to be backed by large pages.
bool markedForLargePages(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        unsigned long start = 0;
        unsigned long end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= at && at < end;
        } else if (inside && line.compare(0, 8, "VmFlags:") == 0) {
            return (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return false;
}

// Whether the environment that the process was started with held the variable. setenv() leaves
// that as it was; the loader cuts the tunables there into pieces, but no other variable.
bool startedWith(const std::string& name)
{
    std::ifstream started("/proc/self/environ");
    const std::string prefix = name + "=";
    for (std::string variable; std::getline(started, variable, '\0');) {
        if (variable.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    askForLargePages(argv);
    for (int i = 1; i < argc; ++i)
        std::printf("argument %s\n", argv[i]);
    std::printf("started again %s\n", startedWith("VESMIRA_LARGE_PAGES_ASKED") ? "yes" : "no");
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("tunables %s\n", tunables ? tunables : "(none)");
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "VESMIRA_", 8) == 0)
            std::printf("marker %s\n", *variable);
    }
    constexpr std::size_t Size = 64 << 20;
    auto* block = static_cast<char*>(std::malloc(Size));
    std::memset(block, 1, Size);
    std::printf("large pages %s\n", markedForLargePages(block) ? "yes" : "no");
    std::free(block);
    return 0;
}
