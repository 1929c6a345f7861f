// How many tag reads a second get from a reader on TCP to a listener that names each EPC.

#include "Figures.h"
#include "QkivGS1TagIdFactory.h"
#include "QkivReaderInterface.h"
#include "SimulatedAttach.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int Reads = 200'000;
constexpr int Tags = 1000;
constexpr int Runs = 3;

// Each run builds its own device and manager, so the read limit starts afresh.
double readsPerSecond()
{
    const Sim::SimulatedReader device(
        Sim::passiveReader().withAntennas(4).withTags(Sim::manyTags(Tags)).withReadRate(0).withReadLimit(Reads));
    QkivReaderManager manager;
    QkivReaderInterface* reader = attachSimulated(manager, device);

    int reads = 0;
    QObject::connect(reader, &QkivReaderInterface::cyclicInventory, [&](const QkivGlobal::TagReadEvent& read) {
        // The name is thrown away; the call is here for its cost, which a listener would bear for
        // each read.
        QkivGS1TagIdFactory::getTagIdString(read.tagIdBytes);
        ++reads;
    });
    QElapsedTimer clock;
    clock.start();
    reader->startCyclicInventory();
    // Sleeps until events come instead of spinning. A reader that goes offline ends the wait
    // early, and the rate then rests on the reads that did arrive.
    while (reads < Reads && !reader->isOffline())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return reads * 1e9 / clock.nsecsElapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    Figures::print("reader_reads_per_second", Figures::medianOf(Runs, readsPerSecond));
}
