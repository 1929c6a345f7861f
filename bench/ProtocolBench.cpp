// How fast tag events are parsed, and what a command costs over a bare socket round trip.

#include "Figures.h"
#include "QkivDevices.h"
#include "QkivProtocolHandlerKIV.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <thread>

namespace {

constexpr int Runs = 7;

// Encodes 100 frames before the clock starts and feeds them 5000 times, so the time covers parsing
// and decoding of 500,000 frames but no encoding. A frame that fails to decode is not counted and
// lowers the figure.
double framesParsedPerSecond()
{
    constexpr int FramesPerChunk = 100;
    constexpr int Chunks = 5000;
    QkivGlobal::TagEvent event;
    event.rssi = QByteArray::fromHex("1412");
    event.antenna = 1;
    event.frequency = 866900;
    QByteArray chunk;
    for (int i = 0; i < FramesPerChunk; ++i) {
        event.tagId = QByteArray::fromHex("3074257BF7194E4000001A") + static_cast<char>(i);
        chunk += QkivFrame{Kiv::Command::TagEventInterrupt, 0, Kiv::Status::Ok, encodeTagEvent(event)}.encode();
    }

    QkivFrameParser parser;
    int decoded = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < Chunks; ++i) {
        for (const QkivFrame& frame : parser.feed(chunk))
            decoded += QkivGlobal::decodeTagEvent(frame.payload) ? 1 : 0;
    }
    return decoded * 1e9 / static_cast<double>(clock.nsecsElapsed());
}

// Without this the system may hold back a small write until earlier data is acknowledged, and that
// delay would hide the costs compared here.
void setNoDelay(int socket)
{
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

/// Sends one client's bytes back. An echoed request is a valid OK reply, so both sides of the
/// comparison talk to the same peer.
class EchoServer
{
public:
    // Binds to port 0, so the system picks a free one, and getsockname writes it back for port()
    // and address(). The thread starts last, when the socket already listens: a client can connect
    // even before serve() reaches accept.
    EchoServer()
    {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof m_address;
        if (::bind(m_listener, address(), size) != 0 || ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, address(), &size) != 0)
            qFatal("Cannot listen on the loopback interface");
        m_thread = std::thread(&EchoServer::serve, this);
    }

    ~EchoServer()
    {
        // Returns only once serve() has ended, which takes a client that has connected and closed
        // its socket again. Hence a client's socket must be closed before the server is destroyed.
        m_thread.join();
        ::close(m_listener);
    }

    sockaddr* address() { return reinterpret_cast<sockaddr*>(&m_address); }
    quint16 port() const { return ntohs(m_address.sin_port); }

private:
    void serve() const
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        setNoDelay(client);
        char buffer[256];
        ssize_t size = 0;
        // Ends when the client closes, which reads as 0, or on an error or a short write.
        while ((size = ::read(client, buffer, sizeof buffer)) > 0 && ::write(client, buffer, size) == size) {
        }
        ::close(client);
    }

    int m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in m_address{};
    std::thread m_thread;
};

// Times each of 3000 trips by itself and takes the median, so that a few trips held up by the
// scheduler do not shift the result. A failed trip ends the program rather than spoil the figure.
double medianRoundTripNs(const std::function<bool()>& roundTrip)
{
    constexpr int RoundTrips = 3000;
    return Figures::medianOf(RoundTrips, [&] {
        QElapsedTimer clock;
        clock.start();
        if (!roundTrip())
            qFatal("A round trip failed");
        return static_cast<double>(clock.nsecsElapsed());
    });
}

double bareRoundTripNs()
{
    EchoServer server;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(socket, server.address(), sizeof(sockaddr_in)) != 0)
        qFatal("Cannot connect");
    setNoDelay(socket);
    // The same command as in commandRoundTripNs, so that both sides send a like frame.
    QByteArray bytes = QkivFrame{Kiv::Command::GetState, 1, Kiv::Status::Ok, {}}.encode();
    const double time = medianRoundTripNs([&] {
        // The echo overwrites the buffer with the bytes just sent, so each trip sends the same
        // frame. MSG_WAITALL gathers an echo that arrives in pieces.
        return ::write(socket, bytes.constData(), bytes.size()) == bytes.size() &&
               ::recv(socket, bytes.data(), bytes.size(), MSG_WAITALL) == bytes.size();
    });
    ::close(socket);
    return time;
}

double commandRoundTripNs()
{
    // Declared before the handler, and so destroyed after it: the server's destructor waits for
    // the connection to end.
    const EchoServer server;
    auto socket = QkivDevices::openTcp(QHostAddress::LocalHost, server.port());
    if (!socket)
        qFatal("Cannot connect");
    QkivProtocolHandlerKIV handler(socket.release(), QkivGlobal::DEVICE_TCP);
    return medianRoundTripNs([&] { return handler.request(Kiv::Command::GetState).ok(); });
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    Figures::print("frames_parsed_per_s", Figures::medianOf(Runs, framesParsedPerSecond));
    // Each run measures both sides afresh: 30,000 ns against 20,000 ns gives 1.5, a command that
    // costs half as much again as the bare trip.
    Figures::print("command_overhead_ratio",
                   Figures::medianOf(Runs, [] { return commandRoundTripNs() / bareRoundTripNs(); }));
}
