/*
 * Writes an entry line when constructed and an exit line when destroyed, so a local object covers
 * every return path; each tests the level anew, so one line can appear without the other.
 */
#include "QkivTraceFunction.h"

#include "QkivTrace.h"
#include "QkivTraceModule.h"

QkivTraceFunction::QkivTraceFunction(const QkivTraceModule* module, QString function, const QStringList& arguments)
    : m_moduleName(module->m_moduleName)
    , m_level(module->m_functionTraceLevel)
    , m_function(std::move(function))
{
    if (QkivTrace::isOn(m_level))
        QkivTrace::getInstance()->write(m_level, m_moduleName, "-> " + m_function + "(" + arguments.join(", ") + ")");
}

QkivTraceFunction::~QkivTraceFunction()
{
    if (QkivTrace::isOn(m_level))
        QkivTrace::getInstance()->write(m_level, m_moduleName, "<- " + m_function);
}
