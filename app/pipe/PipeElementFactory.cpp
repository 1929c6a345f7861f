/*
 * Maps display names to the Qt meta-objects of the pipe element classes and builds elements from
 * them by reflection. The constructor fills m_classes, through which createInstanceForPipe later
 * turns a chosen name back into a class. A new element type needs its header and a registerObject
 * call here, or it can be neither listed nor created by name.
 */
#include "PipeElementFactory.h"

#include "EventTcpStreamSource.h"
#include "EventTcpStreamWriteActor.h"
#include "GpioSetActor.h"
#include "MemoryReadActor.h"
#include "MinimumReadCountFilter.h"
#include "ReaderSource.h"
#include "SocketStreamTrigger.h"
#include "SoundPlayActor.h"
#include "TagFileWriteActor.h"
#include "TriggerDelayFilter.h"
#include "UniqueTagIdFilter.h"

PipeElementFactory PipeElementFactory::_instance;
PipeElementFactory* const PipeElementFactory::d = &PipeElementFactory::_instance;

PipeElementFactory::PipeElementFactory()
{
    // The prefix groups the entries, since QMap sorts its keys: "Actor - ..." comes first, then
    // "Filter", "Source" and "Trigger".
    registerObject("Source - ReaderSource", ReaderSource::staticMetaObject);
    registerObject("Source - EventTcpStreamSource", EventTcpStreamSource::staticMetaObject);
    registerObject("Actor - EventTcpStreamWriteActor", EventTcpStreamWriteActor::staticMetaObject);
    registerObject("Actor - MemoryReadActor", MemoryReadActor::staticMetaObject);
    registerObject("Actor - GpioSetActor", GpioSetActor::staticMetaObject);
    registerObject("Actor - SoundPlayActor", SoundPlayActor::staticMetaObject);
    registerObject("Actor - TagFileWriteActor", TagFileWriteActor::staticMetaObject);
    registerObject("Filter - MinimumReadCountFilter", MinimumReadCountFilter::staticMetaObject);
    registerObject("Filter - UniqueTagIdFilter", UniqueTagIdFilter::staticMetaObject);
    registerObject("Filter - TriggerDelayFilter", TriggerDelayFilter::staticMetaObject);
    registerObject("Trigger - SocketStreamTrigger", SocketStreamTrigger::staticMetaObject);
}

void PipeElementFactory::registerObject(const QString& name, const QMetaObject& metaObject)
{
    if (metaObject.inherits(&PipeElement::staticMetaObject))
        m_classes.insert(name, &metaObject);
}

PipeElement* PipeElementFactory::createInstanceForPipe(const QString& name, Pipe* pipe) const
{
    const QMetaObject* metaObject = m_classes.value(name);
    // An unknown name yields a null metaObject. newInstance also returns null when the class has
    // no invokable constructor that takes a Pipe*, and qobject_cast passes that null on.
    return metaObject ? qobject_cast<PipeElement*>(metaObject->newInstance(Q_ARG(Pipe*, pipe))) : nullptr;
}
