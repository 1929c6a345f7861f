#include "PortLock.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

PortLock::PortLock(quint16 port)
{
    // Not in the temporary folder: each test has one of its own.
    const std::string path = "/tmp/vesmira-tests-port-" + std::to_string(port) + ".lock";
    m_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_file < 0)
        throw std::runtime_error("cannot open " + path + ": " + std::to_string(errno));
    // Whoever made the file first, the other users of the machine may lock it as well.
    ::fchmod(m_file, 0666);
    while (::flock(m_file, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_file);
            throw std::runtime_error("cannot lock " + path + ": " + std::to_string(errno));
        }
    }
}

PortLock::~PortLock()
{
    ::close(m_file);
}
