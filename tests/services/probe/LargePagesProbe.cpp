// Asks for large pages as the program does, then says what it has: its arguments, how often it was
// started, the name that the system shows for it, the tunables and markers in the environment that
// it would pass on, and whether a large block of its heap may be backed by large pages.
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

// The file that counts the starts of the process, one line for each, made before main as the
// program's settings are read.
constexpr char StartsFile[] = "LARGE_PAGES_PROBE_STARTS";
[[maybe_unused]] const bool counted = [] {
    if (const char* file = std::getenv(StartsFile))
        std::ofstream(file, std::ios::app) << "start\n";
    return true;
}();

int starts()
{
    const char* file = std::getenv(StartsFile);
    std::ifstream lines(file ? file : "");
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        ++count;
    return count;
}

std::string name()
{
    std::ifstream comm("/proc/self/comm");
    std::string line;
    std::getline(comm, line);
    return line;
}

} // namespace

int main(int argc, char* argv[])
{
    askForLargePages(argv);
    for (int i = 1; i < argc; ++i)
        std::printf("argument %s\n", argv[i]);
    std::printf("starts %d\n", starts());
    std::printf("name %s\n", name().c_str());
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("tunables %s\n", tunables ? tunables : "(none)");
    constexpr char Ours[] = "VESMIRA_";
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, Ours, sizeof Ours - 1) == 0)
            std::printf("marker %s\n", *variable);
    }
    constexpr std::size_t Size = 64 << 20;
    auto* block = static_cast<char*>(std::malloc(Size));
    std::memset(block, 1, Size);
    std::printf("large pages %s\n", markedForLargePages(block) ? "yes" : "no");
    std::free(block);
    return 0;
}
