// What a point of the network analyzer costs in a long sweep, against one in a short sweep.

#include "CKivVornNetworkAnalyzer.h"
#include "CalibrationWizard.h"
#include "Figures.h"
#include "QkivReaderInterface.h"
#include "QkivReaderManager.h"
#include "RfDetectorFeature.h"
#include "SimulatedAttach.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int Runs = 7;

using PortLoad = Sim::RfDetectorFeature::PortLoad;

void connectToPort(Sim::SimulatedReader& device, PortLoad load)
{
    // Replaces the whole list, so that the detector has this one load and nothing left from the
    // last call.
    device.with<Sim::RfDetectorFeature>([load](auto& detector) { detector.portLoads = {load}; });
}

void calibrate(QWidget& page, Sim::SimulatedReader& device, double stepMhz)
{
    page.findChild<QDoubleSpinBox*>("freqSweepStartSpinBox")->setValue(800);
    page.findChild<QDoubleSpinBox*>("freqSweepStopSpinBox")->setValue(1000);
    page.findChild<QDoubleSpinBox*>("freqSweepStepSpinBox")->setValue(stepMhz);
    page.findChild<QCheckBox*>("saveBox")->setChecked(false);
    auto* wizard = page.findChild<CalibrationWizard*>();
    // Queued before the click, so that it runs from the event loop entered while the calibration
    // is open. Its captures are references to locals, so it has to run before this function
    // returns.
    QTimer::singleShot(0, wizard, [&] {
        // The simulated port must carry the matching load before each step is confirmed, hence the
        // change ahead of next().
        for (const PortLoad load : {PortLoad::Load, PortLoad::Short, PortLoad::Open}) {
            connectToPort(device, load);
            wizard->next();
        }
        wizard->accept();
    });
    page.findChild<QPushButton*>("runCalibrationButton")->click();
    // The sweeps that follow measure an antenna, not the last calibration standard.
    connectToPort(device, PortLoad::Antenna);
}

double microsecondsPerPoint(CKivVornNetworkAnalyzer& page, int points)
{
    QEventLoop loop;
    // Connected before the click so that the signal is not missed. It has to come after the click
    // has returned, because a quit before exec has no effect.
    QObject::connect(&page, &TabWidget::idle, &loop, &QEventLoop::quit);
    QElapsedTimer stopwatch;
    stopwatch.start();
    page.findChild<QPushButton*>("startButton")->click();
    loop.exec();
    // A sweep that ended early would make the cost per point look wrong, so the row count must
    // match exactly.
    if (page.findChild<QTableView*>("tableView")->model()->rowCount() != points)
        qFatal("The sweep has not measured %d points", points);
    return double(stopwatch.nsecsElapsed()) / 1000 / points;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Sim::SimulatedReader device;
    QkivReaderManager manager;
    QkivReaderInterface* reader = attachSimulated(manager, device);

    QWidget window;
    auto* pane = new QTextEdit;
    auto* page = new CKivVornNetworkAnalyzer(pane, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page, 1);
    layout->addWidget(pane);
    window.show();
    if (!page->init(reader))
        qFatal("The simulated reader is not attached");

    // Calibrates once for each step width, outside the timed part, and then takes the median of
    // seven sweeps.
    const auto cost = [&](double stepMhz, int points) {
        calibrate(*page, device, stepMhz);
        return Figures::medianOf(Runs, [&] { return microsecondsPerPoint(*page, points); });
    };
    // Both ends of the range are measured: 200 MHz / 2 MHz + 1 = 101 points, and 200 / 0.05 + 1 =
    // 4001.
    const double inShortSweep = cost(2, 101);
    const double inLongSweep = cost(0.05, 4001);
    Figures::print("sweep_us_per_point_4001", inLongSweep);
    // Near 1 when a point costs the same however many came before it.
    Figures::print("sweep_cost_ratio", inLongSweep / inShortSweep);
    return 0;
}
