/*
 * Writes tag reads to a CSV file from the moment the user picks a name until recording is stopped
 * or a write fails. doTracking() leads to start() or stop(), and both cancelling and failing end
 * in stop(), so the file, the active state and the signal change together.
 */
#include "TimeTrackController.h"

#include "Cache.h"
#include "Export.h"
#include "PlainMessageBox.h"
#include "QkivFileExport.h"

#include <QDir>
#include <QStandardPaths>

namespace {

/// The desktop; without one, the folder in which the exports start.
QString standardRecordFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A file dialog shown a folder that does not exist offers the program's current folder instead.
    return !desktop.isEmpty() && QDir(desktop).exists() ? desktop : Export::standardFolder();
}

} // namespace

TimeTrackController::TimeTrackController(QWidget* dialogParent, Application* application, QObject* parent)
    : TagReadHandlerBase(dialogParent, application, parent)
    , m_folder(Cache::d.value("Record - Last Used File Path", standardRecordFolder()).toString())
{
}

void TimeTrackController::tagEvent(const TagEvent& event)
{
    // Queued reads can arrive after stop() has closed the file.
    if (!isActive())
        return;
    const QByteArray line = m_format.line(event, QDateTime::currentDateTime()).toLatin1() + '\n';
    // Flushing after the line brings a write error to light at this read. The message is made
    // before fail() closes the file, because closing a QFile resets its error.
    if (m_file.write(line) != line.size() || !m_file.flush())
        fail(QkivGlobal::fileProblem(tr("Could not write file."), m_file));
}

void TimeTrackController::doTracking(bool on)
{
    if (on == isActive())
        return;
    if (on)
        start();
    else
        stop();
}

void TimeTrackController::start()
{
    const QString proposal = m_folder + "/Record_" + Export::timeStamp() + ".csv";
    const QString fileName = QkivGlobal::askForCsvFileName(dialogParent(), tr("Record"), proposal);
    if (fileName.isEmpty()) {
        // Nothing was opened, but stop() still emits false, which lets the action that asked for
        // the recording switch itself back.
        stop();
        return;
    }

    m_file.setFileName(fileName);
    // WriteOnly empties a file that already exists.
    if (!m_file.open(QIODevice::WriteOnly)) {
        fail(QkivGlobal::fileProblem(tr("Could not open file."), m_file));
        return;
    }
    // A fresh layout, so that the new file has no columns for record types seen only in the
    // previous one.
    m_format = {};
    handlingActivated(true);
    emit trackingChanged(true);
}

void TimeTrackController::stop()
{
    m_file.close();
    handlingActivated(false);
    emit trackingChanged(false);
}

void TimeTrackController::fail(const QString& message)
{
    // Stopped first: reads keep coming while the box is open.
    stop();
    PlainMessageBox::critical(dialogParent(), "Error", message);
}
