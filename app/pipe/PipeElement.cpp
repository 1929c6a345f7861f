/*
 * Passes state changes and events along the chain: each handler asks its hook and emits the
 * matching signal only if the hook returns true. Access to properties by name is carried over to
 * the pipe's thread, where the handlers run, so the two never overlap.
 */
#include "PipeElement.h"

#include "Pipe.h"

#include <limits>

namespace {
constexpr uint TraceLevel = 10;
}

PipeElement::PipeElement(Pipe* pipe, const QString& type, const QString& name)
    : QkivTraceModule(type, TraceLevel, TraceLevel)
    , m_pipe(pipe)
    , m_type(type)
{
    registerPropertyEditInformation("objectName", EditText, QString());
    // Only a null name is replaced; an empty one is kept. The counter starts at 0 and is shared by
    // all types, so unnamed elements "A" and "B" become "A_0" and "B_1".
    setObjectName(name.isNull() ? type + '_' + QString::number(_instanceCount++) : name);
}

QVariant PipeElement::property(const QString& name) const
{
    QVariant value;
    // The base class is named because a plain property() would call this override again. The
    // result can be captured by reference, as the call returns only after the function has run.
    inOwnThread([&] { value = QkivPropertyObject::property(name); });
    return value;
}

bool PipeElement::setProperty(const QString& name, const QVariant& value)
{
    bool taken = false;
    inOwnThread([&] { taken = QkivPropertyObject::setProperty(name, value); });
    return taken;
}

QVariant PipeElement::propertyEditParams(const QString& name) const
{
    QVariant parameters;
    inOwnThread([&] { parameters = QkivPropertyObject::propertyEditParams(name); });
    return parameters;
}

bool PipeElement::isTagPassword(const QString&) const
{
    return false;
}

void PipeElement::evaluate(TagEvent&) {}

void PipeElement::pipeStartedHandler()
{
    if (start())
        emit pipeStarted();
}

void PipeElement::pipeStoppedHandler()
{
    if (stop())
        emit pipeStopped();
}

void PipeElement::pipePausedHandler()
{
    if (pause())
        emit pipePaused();
}

void PipeElement::pipeContinuedHandler()
{
    if (doContinue())
        emit pipeContinued();
}

void PipeElement::tagEventHandler(uint count, TagEvent tag)
{
    // An inactive pipe drops the event before the hook sees it. The count goes up first: an event
    // arriving with 2 is handled and sent on with 3. The hook changes this handler's own copy of
    // the tag.
    if (m_pipe->active() && handleTagEvent(++count, tag))
        emit tagEvent(count, tag);
}

void PipeElement::infoEventHandler(uint count, InfoEvent info)
{
    if (m_pipe->active() && handleInfoEvent(++count, info))
        emit infoEvent(count, info);
}

bool PipeElement::handleTagEvent(uint&, TagEvent&)
{
    return true;
}

bool PipeElement::handleInfoEvent(uint&, InfoEvent&)
{
    return true;
}

void PipeElement::registerRange(const QString& property, int minimum, int maximum)
{
    registerPropertyEditInformation(property, EditRange, QkivPropertyEditRange(minimum, maximum));
}

void PipeElement::registerPort(const QString& property)
{
    // The limits are those of a 16-bit port number, 0 to 65535.
    registerRange(property, 0, std::numeric_limits<quint16>::max());
}

void PipeElement::inOwnThread(const std::function<void()>& function) const
{
    // From elsewhere the pipe has to wait, serving the display meanwhile, so the caller should be
    // the thread that owns the pipe.
    if (thread() == QThread::currentThread())
        function();
    else
        m_pipe->runInPipeThread(function);
}
