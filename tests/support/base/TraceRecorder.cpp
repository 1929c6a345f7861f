/*
 * Collects trace and error lines by direct connection, so each is kept in the thread that emits
 * it, without an event loop; a mutex guards the list.
 */
#include "TraceRecorder.h"

#include "QkivTrace.h"

TraceRecorder::TraceRecorder(int level)
{
    connect(QkivTrace::getInstance(), &QkivTrace::traceSignal, this, &TraceRecorder::keep, Qt::DirectConnection);
    QkivTrace::setTrcLevel(level, QkivTrace::SignalOutput);
}

TraceRecorder::~TraceRecorder()
{
    // Sets the level to Off, not back to an earlier one.
    QkivTrace::setTrcLevel(QkivTrace::Off, QkivTrace::SignalOutput);
}

void TraceRecorder::keep(const QString& line)
{
    const QMutexLocker lock(&m_mutex);
    m_lines << line;
}

QStringList TraceRecorder::lines() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lines;
}

bool TraceRecorder::contains(const QString& text) const
{
    // lines() takes the mutex itself, so it must not be held here: QMutex is not recursive.
    return !lines().filter(text).isEmpty();
}

ErrorRecorder::ErrorRecorder()
{
    connect(QkivTrace::getInstance(), &QkivTrace::errorSignal, this, &ErrorRecorder::keep, Qt::DirectConnection);
}

QStringList ErrorRecorder::lines() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lines;
}

void ErrorRecorder::keep(const QString& line)
{
    const QMutexLocker lock(&m_mutex);
    m_lines << line;
}
