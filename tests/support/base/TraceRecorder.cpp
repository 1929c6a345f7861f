#include "TraceRecorder.h"

#include "QkivTrace.h"

TraceRecorder::TraceRecorder(int level)
{
    const auto keep = [this](const QString& line) {
        const QMutexLocker lock(&m_mutex);
        m_lines << line;
    };
    connect(QkivTrace::getInstance(), &QkivTrace::traceSignal, this, keep, Qt::DirectConnection);
    QkivTrace::setTrcLevel(level, QkivTrace::SignalOutput);
}

TraceRecorder::~TraceRecorder()
{
    QkivTrace::setTrcLevel(QkivTrace::Off, QkivTrace::SignalOutput);
}

QStringList TraceRecorder::lines() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lines;
}

bool TraceRecorder::contains(const QString& text) const
{
    return !lines().filter(text).isEmpty();
}
