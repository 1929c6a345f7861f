/*
 * Puts the device's end of a pseudo-terminal behind the QIODevice interface. The read notifier
 * moves bytes into m_incoming, where readData collects them; writeData queues bytes in m_outgoing,
 * which the write notifier sends off. setHostPresent switches between two states: with a host, the
 * notifiers drive the traffic; without one they are off, and m_hostSearch calls receive every few
 * milliseconds until a read shows that a host has come.
 */
#include "PseudoTerminal.h"

#include "SimulatorError.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace Sim {
namespace {

constexpr int HostSearchIntervalMs = 5;
constexpr int ChunkSize = 4096;

} // namespace

PseudoTerminal::PseudoTerminal()
{
    termios raw{};
    cfmakeraw(&raw);
    cfsetspeed(&raw, B115200);
    raw.c_cflag |= CREAD | CLOCAL;
    int hostEnd = -1;
    std::array<char, PATH_MAX> name{};
    if (openpty(&m_descriptor, &hostEnd, name.data(), &raw, nullptr) != 0)
        throw SimulatorError("cannot open a pseudo-terminal: " + qt_error_string(errno));
    ::close(hostEnd);
    // The timer calls receive when there may be nothing to read, and a blocking read would then
    // stall the event loop.
    fcntl(m_descriptor, F_SETFL, O_NONBLOCK);
    fcntl(m_descriptor, F_SETFD, FD_CLOEXEC);
    m_path = QString::fromLocal8Bit(name.data());

    m_readable = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    m_writable = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Write);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &PseudoTerminal::receive);
    connect(m_writable.get(), &QSocketNotifier::activated, this, &PseudoTerminal::transmit);
    connect(&m_hostSearch, &QTimer::timeout, this, &PseudoTerminal::receive);
    setHostPresent(false);
    QIODevice::open(ReadWrite | Unbuffered);
}

PseudoTerminal::~PseudoTerminal()
{
    // Keeps aboutToClose from reaching a listener that would answer a mere destruction by opening
    // a successor.
    blockSignals(true);
    PseudoTerminal::close();
}

void PseudoTerminal::close()
{
    if (!isOpen())
        return;
    QIODevice::close();
    // Turns the notifiers off while the descriptor is still valid. It also starts the search
    // timer, so the stop has to come after it.
    setHostPresent(false);
    m_hostSearch.stop();
    ::close(m_descriptor);
}

qint64 PseudoTerminal::readData(char* data, qint64 maxSize)
{
    const int size = static_cast<int>(std::min<qint64>(maxSize, m_incoming.size()));
    std::copy_n(m_incoming.constData(), size, data);
    m_incoming.remove(0, size);
    return size;
}

qint64 PseudoTerminal::writeData(const char* data, qint64 size)
{
    // A running search means that no host is there. The bytes are dropped but still reported as
    // written.
    if (!m_hostSearch.isActive()) {
        m_outgoing.append(data, static_cast<int>(size));
        m_writable->setEnabled(true);
    }
    return size;
}

void PseudoTerminal::receive()
{
    std::array<char, ChunkSize> chunk;
    const ssize_t size = ::read(m_descriptor, chunk.data(), chunk.size());
    // Linux answers EIO while nobody has the other end open, whereas EAGAIN comes from a host that
    // is merely silent. The state is set before readyRead, so that a reply written by a listener
    // is queued and not dropped.
    setHostPresent(size > 0 || (size < 0 && errno != EIO));
    if (size > 0) {
        m_incoming.append(chunk.data(), static_cast<int>(size));
        emit readyRead();
    }
}

void PseudoTerminal::transmit()
{
    const ssize_t size = ::write(m_descriptor, m_outgoing.constData(), m_outgoing.size());
    if (size > 0)
        m_outgoing.remove(0, static_cast<int>(size));
    // A descriptor that can take bytes would activate the notifier without pause, so it stays on
    // only while some are left, as after a partial write.
    m_writable->setEnabled(!m_outgoing.isEmpty());
}

void PseudoTerminal::setHostPresent(bool present)
{
    m_readable->setEnabled(present);
    if (present) {
        m_hostSearch.stop();
        return;
    }
    m_outgoing.clear();
    m_writable->setEnabled(false);
    m_hostSearch.start(HostSearchIntervalMs);
}

} // namespace Sim
