#include "ErrorTraceManager.h"

#include "ConfigFiles.h"
#include "QkivRingFile.h"
#include "QkivTrace.h"

#include <QDir>

namespace {

constexpr uint FileCount = 2;
constexpr uint FileSizeLimit = 10240;

} // namespace

ErrorTraceManager::ErrorTraceManager(QObject* parent)
    : QObject(parent)
    , QkivTraceModule("ErrorTraceManager")
{
    const QString folder = ConfigFiles::folder(QSettings::UserScope, "ErrorTrace");
    QDir().mkpath(folder);
    trc(0, "File Path: " + folder);

    m_file = new QkivRingFile(folder, "ErrorTraceFile_", "txt", FileCount, FileSizeLimit, this);
    m_file->setAppend(true);
    m_file->setRisingNumber(true);
    m_file->open(QIODevice::WriteOnly);

    connect(QkivTrace::getInstance(), &QkivTrace::errorSignal, this, &ErrorTraceManager::traceError);
}

void ErrorTraceManager::traceError(const QString& err)
{
    if (m_file->isOpen())
        m_file->write(err.toLatin1() + "\r\n");
}
