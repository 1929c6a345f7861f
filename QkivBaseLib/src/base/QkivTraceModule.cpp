/*
 * Shifts a module's own levels onto the sink's scale and hands the lines to the one QkivTrace
 * instance under the module's name. Warnings and errors go out at level 0, whatever the module's
 * minimum.
 */
#include "QkivTraceModule.h"

#include "QkivTrace.h"

#include <cstdlib>

QkivTraceModule::QkivTraceModule(QString moduleName, uint minimumTraceLevel, uint functionTraceLevel)
    : m_moduleName(std::move(moduleName))
    , m_minimumTraceLevel(static_cast<int>(minimumTraceLevel))
    , m_functionTraceLevel(static_cast<int>(functionTraceLevel))
{
}

bool QkivTraceModule::isTracing(int level) const
{
    // With a minimum of 2, level 1 is asked of the sink as 3.
    return QkivTrace::isOn(m_minimumTraceLevel + level);
}

void QkivTraceModule::trc(int level, const QString& text) const
{
    if (isTracing(level))
        QkivTrace::getInstance()->write(m_minimumTraceLevel + level, m_moduleName, text);
}

void QkivTraceModule::warning(const QString& text) const
{
    if (QkivTrace::isOn())
        QkivTrace::getInstance()->write(0, m_moduleName, "WARNING: " + text);
}

void QkivTraceModule::error(const QString& text) const
{
    if (QkivTrace::isOn())
        QkivTrace::getInstance()->writeError(m_moduleName, "ERROR: " + text);
}

void QkivTraceModule::errorAtAnyLevel(const QString& text) const
{
    QkivTrace::getInstance()->writeError(m_moduleName, "ERROR: " + text);
}

void QkivTraceModule::fatal(const QString& text) const
{
    // While tracing is off this returns without a line, so callers must be able to go on after it.
    if (QkivTrace::isOn()) {
        QkivTrace::getInstance()->writeError(m_moduleName, "FATAL: " + text);
        std::abort();
    }
}
