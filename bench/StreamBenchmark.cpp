// Sends tag events through a stream writer to a source that never reads, and measures how much
// memory the writer keeps for it.

#include "EventTcpStreamWriteActor.h"
#include "Figures.h"
#include "Gauges.h"
#include "Pipe.h"
#include "QkivReaderInterface.h"
#include "SimulatedAttach.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>

namespace {

constexpr int Events = 200'000;
constexpr int PatienceMs = 60'000;

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const Sim::SimulatedReader device(Sim::passiveReader());
    QkivReaderManager manager;
    QkivReaderInterface* reader = attachSimulated(manager, device);

    QTcpServer source;
    if (!source.listen(QHostAddress::LocalHost))
        qFatal("Cannot listen");
    Pipe pipe(reader);
    // The writer gets its port from the socket that is already listening, so the listen call must
    // come before this and before the pipe starts.
    auto* writer = new EventTcpStreamWriteActor(&pipe);
    writer->setProperty("serverPort", source.serverPort());
    pipe.appendPipeElement(writer);
    pipe.startPipe();
    pipe.settle();
    // This wait also ends after PatienceMs without a connection. nextPendingConnection then
    // returns null, which is checked below.
    runEventLoop(PatienceMs, [&] { return source.hasPendingConnections(); });
    QTcpSocket* stalled = source.nextPendingConnection();
    if (!stalled)
        qFatal("The writer did not connect");
    // One byte is the smallest limit, as zero would mean no limit. Qt then stops draining the
    // kernel's buffer, and once that is full the unsent events have to stay on the writer's side.
    stalled->setReadBufferSize(1);

    const TagEvent event("00-00-00-07", "Dock", "Hall", "Gen2", QkivGlobal::TAG_GEN2, "E2-00-34-12-01-02-03-04",
                         QByteArray::fromHex("E20034120102030405060708"));
    const double before = residentMegabytes();
    // Each shown event waits for this thread's event loop.
    std::atomic<bool> sent{false};
    // Runs in the thread the writer lives in. The captured locals are references, so this function
    // must not go on to its end before `sent` is set.
    QMetaObject::invokeMethod(writer, [&] {
        for (int i = 0; i < Events; ++i)
            writer->tagEventHandler(0, event);
        sent = true;
    });
    runEventLoop(PatienceMs, [&] { return sent.load(); });
    if (!sent)
        qFatal("The events were not sent in time");
    // Measured before the pipe stops, while the backlog is still held.
    Figures::print("stalled_stream_growth_mb", residentMegabytes() - before);
    pipe.stopPipe();
    pipe.settle();
}
