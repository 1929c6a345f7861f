// How long a settings dialog holds the window when its reader has stopped answering: before any
// call has missed its reply, and once the missing heartbeat shows the reader "Not Responding".

#include "CKivVornDialog.h"
#include "Figures.h"
#include "Gauges.h"
#include "QkivKivVornReader.h"
#include "QkivReaderManager.h"
#include "SimulatedAttach.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

constexpr int Runs = 3;
constexpr int PollIntervalMs = 1;
// Heartbeat intervals until the reader is given up: far more than the dialog could take.
constexpr int PatientMultiplier = 1000;
constexpr int QuietTimeoutMs = 30'000;
constexpr ushort SeldomBeatMs = 60'000;

/// From the call of exec to its return: the dialog is closed as soon as it is shown.
double timeDialog(QkivReaderInterface* reader)
{
    CKivVornDialog dialog;
    QTimer closer;
    closer.callOnTimeout([&] {
        QWidget* front = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(front))
            box->accept();
        else if (front == &dialog)
            dialog.reject();
    });
    closer.start(PollIntervalMs);
    QElapsedTimer clock;
    clock.start();
    dialog.exec(reader, true);
    return double(clock.elapsed());
}

double openAndCloseMs()
{
    Sim::SimulatedReader device;
    QkivReaderManager manager;
    auto* reader = qobject_cast<QkivKivReader*>(attachSimulated(manager, device));
    // With beats too seldom to be missed meanwhile, the reader stays attached however long the
    // dialog takes, which is what is measured.
    reader->setHeartBeat(true, SeldomBeatMs);
    device.setSilent();
    return timeDialog(reader);
}

double openAndCloseNotRespondingMs()
{
    const QScopedValueRollback patient(QkivReaderInterface::_heartBeatMultiplier, PatientMultiplier);
    Sim::SimulatedReader device;
    auto handler = std::make_unique<QkivProtocolHandlerKIV>(device.openPipe().release(), QkivGlobal::DEVICE_PIPE);
    const QkivProtocolHandlerKIV& link = *handler;
    QkivKivVornReader reader(std::move(handler));
    if (reader.initDevice() != QkivGlobal::RES_OK)
        qFatal("The reader did not attach");
    device.setSilent();
    runEventLoop(QuietTimeoutMs, [&link] { return link.hasGoneQuiet(); });
    if (!link.hasGoneQuiet())
        qFatal("The reader whose heartbeat stayed away was not counted as quiet");
    return timeDialog(&reader);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Figures::print("silent_reader_dialog_ms", Figures::medianOf(Runs, openAndCloseMs));
    Figures::print("not_responding_dialog_ms", Figures::medianOf(Runs, openAndCloseNotRespondingMs));
    return 0;
}
