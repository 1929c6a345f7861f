// How an upload ends when the bootloader misbehaves, and how long the window waits for it.

#include "BootloaderFeature.h"
#include "Figures.h"
#include "QkivKivUpdateController.h"
#include "QkivKivVornReader.h"
#include "SimulatedReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

namespace {

using Sim::BootloaderFeature;
using Fault = BootloaderFeature::Fault;

const QString ImageName = "VORN-1-220-81000001.kiv";
constexpr int Uploads = 1000;
constexpr int ImageSize = 10'000; // 42 data frames
constexpr int FaultCalls = 50;    // a few strike after the end, as with a short upload
constexpr uint ShortTimeOutMs = 10;
constexpr int GapRuns = 3;
constexpr int ProbeIntervalMs = 1;
constexpr double NanosecondsPerMs = 1e6;

/// Shared, as the reader manager keeps its readers.
std::shared_ptr<QkivKivReader> openReader(Sim::SimulatedReader& device, uint timeOutMs)
{
    auto handler = std::make_unique<QkivProtocolHandlerKIV>(device.openPipe().release(), QkivGlobal::DEVICE_PIPE);
    handler->setTimeOut(timeOutMs);
    return std::make_shared<QkivKivVornReader>(std::move(handler));
}

/// Whether an upload with the faults of this seed reported success while the reader holds other bytes.
bool succeedsWrongly(quint32 seed)
{
    QRandomGenerator random(seed);
    const Sim::GeneratedImage image(ImageName, ImageSize, seed);
    const quint8 firstFlow = random.bounded(256);
    const quint8 lastFlow = 254 + random.bounded(2);
    Sim::SimulatedReader device(
        Sim::passiveReader().inBootloader().with<BootloaderFeature>([=](BootloaderFeature& bootloader) {
            bootloader.firstFlow = firstFlow;
            bootloader.lastFlow = lastFlow;
        }));
    const auto add = [&](Fault fault, int count) {
        while (count-- > 0) {
            const int call = random.bounded(1, FaultCalls);
            device.with<BootloaderFeature>([=](BootloaderFeature& bootloader) { bootloader.addFault(fault, call); });
        }
    };
    add(Fault::Repeat, 4);
    add(Fault::Error, 2);
    add(Fault::Reset, random.bounded(3) == 0);
    add(Fault::LostReply, random.bounded(4) == 0);
    add(Fault::BadReply, random.bounded(10) == 0);
    add(Fault::Finish, random.bounded(2) == 0);
    add(Fault::Ahead, random.bounded(3) == 0);

    const auto reader = openReader(device, ShortTimeOutMs);
    QkivKivUpdateController controller(reader.get());
    const bool succeeded =
        controller.updateReader(image.bytes.left(12), image.bytes) == QkivKivUpdateController::Succeeded;
    return succeeded && device.with<BootloaderFeature>(&BootloaderFeature::received) != image.uploadedBytes();
}

/// The longest time in ms in which the event loop did not run, during an upload to a bootloader that
/// takes the start frame and then falls silent.
double longestLoopGapMs()
{
    const Sim::GeneratedImage image(ImageName);
    Sim::SimulatedReader device(Sim::passiveReader().inBootloader().withFault(
        Sim::CommandFault::on(Kiv::Command::Bootloader).staySilent().fromCall(2)));
    const auto reader = openReader(device, QkivProtocolHandler::DefaultTimeOutMs);
    QkivKivUpdateController controller(reader.get());

    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 longestNs = 0;
    const auto ran = [&] {
        longestNs = std::max(longestNs, clock.nsecsElapsed() - std::exchange(lastNs, clock.nsecsElapsed()));
    };
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.callOnTimeout(ran);
    clock.start();
    probe.start(ProbeIntervalMs);
    if (controller.updateReader(image.bytes.left(12), image.bytes) != QkivKivUpdateController::Failed)
        qFatal("An upload to a silent bootloader did not fail");
    ran();
    return double(longestNs) / NanosecondsPerMs;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    int wrong = 0;
    for (int seed = 0; seed < Uploads; ++seed)
        wrong += succeedsWrongly(seed);
    Figures::print("upload_wrong_success", wrong);
    Figures::print("upload_loop_gap_ms", Figures::medianOf(GapRuns, longestLoopGapMs));
    return 0;
}
