// From the start of the real executable to its painted main window, with all dialogs built.

#include "BuiltProgram.h"
#include "Figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int Runs = 7;

double startupMs()
{
    QElapsedTimer clock;
    clock.start();
    BuiltProgram program("Vesmira", {});
    if (program.readLine() != "shown")
        qFatal("The main window did not appear");
    return static_cast<double>(clock.elapsed());
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    Figures::print("startup_ms", Figures::medianOf(Runs, startupMs));
}
