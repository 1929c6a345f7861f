// How long a settings dialog holds the window when its reader has stopped answering.

#include "CKivVornDialog.h"
#include "Figures.h"
#include "QkivKivReader.h"
#include "QkivReaderManager.h"
#include "SimulatedAttach.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int Runs = 3;
constexpr int PollIntervalMs = 1;

/// From the call of exec to its return: the dialog is closed as soon as it is shown.
double openAndCloseMs()
{
    Sim::SimulatedReader device;
    QkivReaderManager manager;
    auto* reader = qobject_cast<QkivKivReader*>(attachSimulated(manager, device));
    // Without beats the reader stays attached however long the dialog takes, which is what is measured.
    reader->setHeartBeat(false, QkivKivReader::DefaultHeartbeatMs);
    device.setSilent();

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

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Figures::print("silent_reader_dialog_ms", Figures::medianOf(Runs, openAndCloseMs));
    return 0;
}
