/*
 * Feeds the pipe with the reads of its reader and switches the reader's cyclic inventory along
 * with the pipe's state. A read arrives through a signal, is converted to a tag event and enters
 * the pipe through tagEventHandler(). The four state changes all end in setScanning(), which knows
 * only on and off, so a pause stops the inventory just as a stop does.
 */
#include "ReaderSource.h"

#include "Pipe.h"
#include "QkivReaderInterface.h"
#include "QkivTraceFunction.h"

ReaderSource::ReaderSource(Pipe* pipe)
    : PipeElement(pipe, "ReaderSource")
    , m_reader(pipe->reader())
    , m_converter(*m_reader)
{
    // Queued, so that a read is handled by the event loop of this object's thread and not inside
    // the reader's emit.
    connect(m_reader, &QkivReaderInterface::cyclicInventory, this, &ReaderSource::cyclicInventory,
            Qt::QueuedConnection);
    registerPropertyEditInformation("readerId", EditReadOnly, QString());
}

QString ReaderSource::readerId() const
{
    return m_reader->readerId();
}

void ReaderSource::cyclicInventory(const QkivGlobal::TagReadEvent& tag)
{
    tagEventHandler(0, m_converter.convert(*m_reader, tag));
}

void ReaderSource::notification(uchar id, const QVariant& value)
{
    infoEventHandler(0, InfoEvent(m_reader->getNotificationName(id), value.toString()));
}

bool ReaderSource::start()
{
    return setScanning(true, "start");
}

bool ReaderSource::stop()
{
    return setScanning(false, "stop");
}

bool ReaderSource::pause()
{
    return setScanning(false, "pause");
}

bool ReaderSource::doContinue()
{
    return setScanning(true, "doContinue");
}

bool ReaderSource::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, " Converted TagReadEvent to TagEvent");
    return true;
}

// The state change goes on whatever the reader answers.
bool ReaderSource::setScanning(bool on, const char* function)
{
    const QkivTraceFunction scope(this, function);
    if (!on)
        m_reader->stopCyclicInventory();
    else if (pipe()->active() && // a start that a trigger held back may come during another reader's turn
             m_reader->startCyclicInventory() != QkivGlobal::RES_OK)
        pipe()->reportRefusedStart(tr("The reader did not start its inventory."));
    return true;
}
