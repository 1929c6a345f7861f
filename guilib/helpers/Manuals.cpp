#include "Manuals.h"

#include "PlainMessageBox.h"
#include "QkivTraceModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char Title[] = "User Manual";
constexpr char CannotOpen[] = "Could not open User Manual.";
/// The desktop's own choice of viewer. QDesktopServices starts it too, but reports success as soon as
/// it has started, before the handler finds that nothing opens the file.
constexpr char Handler[] = "xdg-open";
/// The handler says why it failed in its last line; a viewer that it runs may write much more.
constexpr int KeptErrorBytes = 4096;
/// A handler finds out within this time that nothing opens the file. One that is still at work then
/// runs the viewer and waits for it, and how the viewer ends tells nothing of the manual.
constexpr qint64 ViewerShownMs = 5000;

/// Runs the handler on one document and tells the user if it fails. It deletes itself when done.
class Opener : public QProcess
{
public:
    Opener(const QString& file, QWidget* window)
        : QProcess(QCoreApplication::instance())
        , m_file(file)
        , m_window(window)
    {
        setStandardOutputFile(QProcess::nullDevice());
        // The viewer inherits the error output and may outlive the handler and this object: a file,
        // unlike a pipe, takes its warnings also then, and does not end it with a broken pipe.
        setStandardErrorFile(m_errors.open() ? m_errors.fileName() : QProcess::nullDevice());
        connect(this, &QProcess::errorOccurred, this, &Opener::failedToStart);
        connect(this, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &Opener::ended);
        m_clock.start();
        start(Handler, {file});
    }

    // At the program's end the handler may still wait for its viewer, which stays open: nothing
    // is told, and no slot runs on what is left of this object.
    ~Opener() override
    {
        disconnect(this, nullptr, this, nullptr);
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }

private:
    void failedToStart(QProcess::ProcessError error)
    {
        if (error != QProcess::FailedToStart)
            return;
        tell(QString(Handler) + " could not be started: " + errorString());
        deleteLater();
    }

    void ended(int exitCode, QProcess::ExitStatus status)
    {
        if (m_clock.elapsed() >= ViewerShownMs)
            return deleteLater();
        m_errors.seek(std::max<qint64>(0, m_errors.size() - KeptErrorBytes));
        const QString lastLine = QString::fromLocal8Bit(m_errors.readAll()).trimmed().split('\n').last().trimmed();
        if (status != QProcess::NormalExit)
            tell(QString(Handler) + " crashed.");
        else if (exitCode != 0)
            tell(!lastLine.isEmpty() ? lastLine
                                     : QString(Handler) + " ended with exit code " + QString::number(exitCode) + '.');
        deleteLater();
    }

    void tell(const QString& reason) const
    {
        PlainMessageBox::warning(m_window, Title,
                                 QString(CannotOpen) + " Please ensure that a PDF reader is installed!\n\n" + m_file +
                                     '\n' + reason);
    }

    const QString m_file;
    const QPointer<QWidget> m_window;
    QTemporaryFile m_errors;
    QElapsedTimer m_clock;
};

} // namespace

void Manuals::open(const QString& path, QWidget* parent, const QkivTraceModule& trace)
{
    const QString file = QCoreApplication::applicationDirPath() + path;
    trace.trc(1, "Opening " + file);
    if (!QFileInfo(file).isFile()) {
        PlainMessageBox::warning(parent, Title, QString(CannotOpen) + "\n\n" + file + " does not exist.");
        return;
    }
    new Opener(file, parent);
}
