/*
 * Starts the readers of a scenario file and then serves console lines from standard input. End
 * signals and input both arrive through socket notifiers in one event loop, so a command is never
 * interrupted halfway by a signal. Results and command errors go to standard output; a wrong call
 * or a bad scenario is reported on standard error and sets the exit code.
 */
#include "Simulation.h"
#include "SimulatorError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

constexpr int ExitBadScenario = 1;
constexpr int ExitUsage = 2;

void print(const QStringList& lines, FILE* stream = stdout)
{
    for (const QString& line : lines)
        std::fprintf(stream, "%s\n", qUtf8Printable(line));
    // Output to a pipe is buffered in blocks, and a program that waits for an answer would not see
    // it without the flush.
    std::fflush(stream);
}

/// Turns the signals that end the program into input, so that the links are removed in order.
/// Threads inherit the mask, so this comes before the first reader.
int openEndSignals()
{
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&endSignals, number);
    // Blocked signals stay pending until the descriptor is read, so one that arrives while the
    // readers start takes effect once the event loop runs.
    sigprocmask(SIG_BLOCK, &endSignals, nullptr);
    return signalfd(-1, &endSignals, SFD_CLOEXEC);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Sim::SimulatorError(file.errorString());
    return file.readAll();
}

void runLine(const Sim::Simulation& simulation, const QString& line, int number)
{
    if (line == "quit") {
        QCoreApplication::quit();
        return;
    }
    try {
        // The command finishes before anything is printed, so a failed one yields its error line
        // alone, without partial output or "ok".
        print(simulation.execute(line) << "ok");
    } catch (const Sim::SimulatorError& error) {
        print({QString("error: line %1: %2").arg(number).arg(error.message())});
    }
}

/// The readers keep running when the input ends.
int serveConsole(const Sim::Simulation& simulation)
{
    QByteArray pending;
    int lineNumber = 0;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
        char chunk[BUFSIZ];
        const ssize_t size = read(STDIN_FILENO, chunk, sizeof chunk);
        if (size > 0) {
            pending.append(chunk, static_cast<int>(size));
        } else {
            // At the end of input the descriptor stays readable and would activate the notifier
            // endlessly. The added line break lets a last line without one still run.
            input.setEnabled(false);
            if (!pending.isEmpty())
                pending.append('\n');
        }
        // What follows the last line break is incomplete and waits for the next chunk: "a\nb" runs
        // "a" and keeps "b", while "a\n" leaves pending empty.
        QByteArrayList lines = pending.split('\n');
        pending = lines.takeLast();
        for (const QByteArray& line : qAsConst(lines))
            runLine(simulation, QString::fromUtf8(line).trimmed(), ++lineNumber);
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    const int endSignals = openEndSignals();
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || arguments[1].startsWith('-')) {
        print({"usage: vesmira-sim SCENARIO.json"}, stderr);
        return ExitUsage;
    }

    QSocketNotifier end(endSignals, QSocketNotifier::Read);
    QObject::connect(&end, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
    try {
        const Sim::Simulation simulation(readFile(arguments[1]));
        // "ready" appears only when all readers have started, after their addresses.
        print(simulation.addresses() << "ready");
        return serveConsole(simulation);
    } catch (const Sim::SimulatorError& error) {
        print({arguments[1] + ": " + error.message()}, stderr);
        return ExitBadScenario;
    }
}
