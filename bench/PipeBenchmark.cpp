// Reads from a simulated reader through source, filter and file writer to the display.

#include "Figures.h"
#include "MinimumReadCountFilter.h"
#include "Pipe.h"
#include "QkivReaderInterface.h"
#include "SimulatedAttach.h"
#include "TagFileWriteActor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTimer>

namespace {

constexpr int Runs = 5;
constexpr int Reads = 50'000;
constexpr int Tags = 100;
constexpr int PatienceMs = 60'000;

// One run: starts the pipe, waits until all reads have reached the display, and stops it. The same
// pipe and file serve each run.
double eventsPerSecond(Pipe& pipe, const QString& fileName)
{
    QEventLoop loop;
    int shown = 0;
    // With the loop as context the connection ends with this call, so a later run cannot reach
    // this run's counter.
    QObject::connect(&pipe, &Pipe::displayTagEvent, &loop, [&] {
        if (++shown == Reads)
            loop.quit();
    });
    // Keeps the loop from waiting for ever if events go missing; the count below then ends the
    // benchmark.
    QTimer::singleShot(PatienceMs, &loop, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    pipe.startPipe();
    loop.exec();
    // Taken before the pipe stops, so that winding down does not count.
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    pipe.stopPipe();
    pipe.settle();

    QFile file(fileName);
    // The file must hold one line per read of this run alone: lines left from an earlier run would
    // make the count 100,000 instead of 50,000.
    if (shown != Reads || !file.open(QIODevice::ReadOnly) || file.readAll().count('\n') != Reads)
        qFatal("Events were lost");
    return Reads / seconds;
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const Sim::SimulatedReader device(
        Sim::passiveReader().withTags(Sim::manyTags(Tags)).withReadRate(0).withReadLimit(Reads));
    QkivReaderManager manager;
    QkivReaderInterface* reader = attachSimulated(manager, device);
    QTemporaryFile file;
    if (!file.open())
        qFatal("Cannot set the pipe up");

    Pipe pipe(reader);
    auto* filter = new MinimumReadCountFilter(&pipe);
    filter->setProperty("minimumReadCount", 1);
    pipe.appendPipeElement(filter);
    auto* writer = new TagFileWriteActor(&pipe);
    writer->setProperty("filePath", file.fileName());
    pipe.appendPipeElement(writer);

    Figures::print("pipe_events_per_s",
                   Figures::medianOf(Runs, [&] { return eventsPerSecond(pipe, file.fileName()); }));
}
