/*
 * Formats trace lines and hands each to the outputs whose level admits it: standard output, a ring
 * file and two signals. setTrcLevel() keeps the highest level of all outputs in an atomic, so
 * isOn() answers without the lock. The mutex is held for a whole line, so lines from several
 * threads do not mix.
 */
#include "QkivTrace.h"

#include "QkivRingFile.h"

#include <QThread>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

constexpr int ModuleNameWidth = 25;
constexpr int ThreadIdDigits = 4;

// Outside the sink, so that static objects can ask before it is built and after it is gone.
std::atomic<int> highestLevel{QkivTrace::Off};

QString formatLine(const QString& moduleName, const QString& text)
{
    const auto threadId = reinterpret_cast<quintptr>(QThread::currentThreadId());
    // The arg() overload with several strings replaces in one pass, so a "%1" inside the text
    // stays as it is.
    return QStringLiteral("[%1] %2|0x%3| - %4")
        .arg(QTime::currentTime().toString("hh:mm:ss.zzz"), moduleName.leftJustified(ModuleNameWidth),
             QString::number(threadId, 16).rightJustified(ThreadIdDigits, '0'), text);
}

void printLine(std::FILE* stream, const QString& line)
{
    std::fprintf(stream, "%s\n", qUtf8Printable(line));
    // Flushed at once, so that a crash does not lose the line in the buffer.
    std::fflush(stream);
}

} // namespace

QkivTrace::QkivTrace() = default;

QkivTrace::~QkivTrace()
{
    highestLevel = Off;
}

QkivTrace* QkivTrace::getInstance()
{
    static QkivTrace instance;
    return &instance;
}

void QkivTrace::setTrcLevel(int level, uint outputMask)
{
    QkivTrace* sink = getInstance();
    QMutexLocker lock(&sink->m_mutex);
    for (uint bit = 0; bit < sink->m_levels.size(); ++bit) {
        // Bit n of the mask stands for entry n: a mask of 5 sets entries 0 and 2.
        if (outputMask & (1U << bit))
            sink->m_levels[bit] = level;
    }
    // Taken over all outputs, since lowering one may or may not lower the maximum.
    highestLevel = *std::max_element(sink->m_levels.begin(), sink->m_levels.end());
}

bool QkivTrace::isOn(int level)
{
    return std::max(level, 0) <= highestLevel.load(std::memory_order_relaxed);
}

bool QkivTrace::setRingFile(std::unique_ptr<QkivRingFile> file)
{
    QMutexLocker lock(&m_mutex);
    // A null file, or one that does not open, also ends output to the previous ring file.
    m_ringFile = file && file->open(QIODevice::WriteOnly) ? std::move(file) : nullptr;
    return m_ringFile != nullptr;
}

void QkivTrace::write(int level, const QString& moduleName, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    writeLine(level, formatLine(moduleName, text));
}

void QkivTrace::writeError(const QString& moduleName, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    const QString line = formatLine(moduleName, text);
    // Negative levels count as 0 in takes(), so no line passes more easily than this one. stderr
    // and errorSignal get it whatever the levels are.
    writeLine(0, line);
    printLine(stderr, line);
    emit errorSignal(line);
}

bool QkivTrace::takes(Output output, int level) const
{
    // The position of the flag's bit is the index, matching the mask in setTrcLevel(): a flag of 4
    // reads entry 2.
    return std::max(level, 0) <= m_levels[qCountTrailingZeroBits(static_cast<uint>(output))];
}

void QkivTrace::writeLine(int level, const QString& line)
{
    if (takes(StandardOutput, level))
        printLine(stdout, line);
    // The level can be set while there is no ring file.
    if (takes(RingFileOutput, level) && m_ringFile)
        m_ringFile->write(line.toUtf8() + '\n');
    if (takes(SignalOutput, level))
        emit traceSignal(line);
    // Escaped, so that a "<" in the text is shown instead of starting a tag.
    if (takes(HtmlSignalOutput, level))
        emit traceHtmlSignal(line.toHtmlEscaped());
}
