/*
 * Wraps one attached reader, whose scan can run in two ways. Without a pipe, the scan slots
 * command the reader's cyclic inventory and cyclicInventorySlot() turns its reads into tag events.
 * Once ensurePipe() has run, the same slots drive the pipe, and the pipe's display signals take
 * the place of the reader's reads. The reader's other signals are relayed in both cases.
 */
#include "Reader.h"

#include "Pipe.h"

namespace {

constexpr quint32 NoTimeLimit = 0;

int instanceCount = 0;

} // namespace

Reader::Reader(QkivReaderInterface* readerInterface, QObject* parent)
    : QObject(parent)
    , QkivTraceModule("Reader")
    , m_interface(readerInterface->shared_from_this())
    , m_converter(*readerInterface)
{
    initInstance();
    trc(1, "Creating. Count: " + QString::number(++instanceCount));
}

Reader::~Reader()
{
    // The reader object may go with this one, and must not reach what is left of it.
    m_interface->disconnect(this);
    trc(1, "Destroying. Count: " + QString::number(--instanceCount));
}

QString Reader::advancedSoftwareRevisionString() const
{
    return QStringLiteral("Date: %1\nTime: %2\nRev:  %3")
        .arg(m_interface->buildDate(), m_interface->buildTime(), m_interface->buildRevision());
}

Pipe* Reader::ensurePipe()
{
    // A second call must neither replace the pipe nor connect its signals twice.
    if (m_pipe)
        return pipe();
    m_pipe = std::make_unique<Pipe>(readerInterface());
    // The pipe takes in the reads itself from here on. Left connected, a read could be announced
    // twice, once directly and once by the pipe.
    disconnect(readerInterface(), &QkivReaderInterface::cyclicInventory, this, &Reader::cyclicInventorySlot);
    connect(pipe(), &Pipe::displayTagEvent, this, &Reader::tagEvent);
    connect(pipe(), &Pipe::displayInfoEvent, this, &Reader::infoEvent);
    connect(pipe(), &Pipe::displayPipeStarted, this, &Reader::inventoryStarted);
    connect(pipe(), &Pipe::displayPipeStopped, this, &Reader::inventoryStoped);
    connect(pipe(), &Pipe::displayPipePaused, this, &Reader::inventoryPaused);
    connect(pipe(), &Pipe::displayPipeContinued, this, &Reader::inventoryContinued);
    // The element fails in the pipe's thread, which must not reach the window.
    connect(
        pipe(), &Pipe::elementFailed, this, [this](const QString& text) { emit pipeFailed(name() + ": " + text); },
        Qt::QueuedConnection);
    // Scan control forgets a lost reader, and the pipe would keep its files and ports for ever.
    connect(this, &Reader::lostConnection, pipe(), &Pipe::stopPipe);
    return pipe();
}

void Reader::destroy()
{
    // This only schedules the deletion, so the members used below still exist.
    deleteLater();
    // Nobody could stop it afterwards, and it would go on transmitting.
    if (m_pipe)
        drivePipe(&Pipe::stopPipe);
    stopScanning();
    m_interface->destroy();
}

void Reader::startPipe()
{
    // Comes before the first read can, and also when the reader then refuses to start.
    emit inventoryAboutToStart();
    if (m_pipe)
        drivePipe(&Pipe::startPipe);
    else if (m_interface->startCyclicInventory(NoTimeLimit) == QkivGlobal::RES_OK)
        emit inventoryStarted();
}

void Reader::stopPipe()
{
    if (m_pipe) {
        drivePipe(&Pipe::stopPipe);
        return stopScanning(); // the chain may have lost its source since the start
    }
    m_interface->stopCyclicInventory();
    emit inventoryStoped();
}

void Reader::pausePipe()
{
    if (m_pipe) {
        drivePipe(&Pipe::pausePipe);
        // As in stopPipe(), a reader that still scans after the pipe's step is stopped directly.
        return stopScanning();
    }
    m_interface->stopCyclicInventory();
    emit inventoryPaused();
}

void Reader::continuePipe()
{
    // Without a pipe, the pause has ended the inventory, so going on means starting a new one.
    if (m_pipe)
        drivePipe(&Pipe::continuePipe);
    else if (m_interface->startCyclicInventory(NoTimeLimit) == QkivGlobal::RES_OK)
        emit inventoryContinued();
}

// Waits for the step, so that a multiplexed reader is off before the next one is on.
void Reader::drivePipe(void (Pipe::*step)())
{
    (pipe()->*step)();
    // The callers depend on this wait too: stopScanning() looks at the reader's action, which
    // tells something only after the pipe has carried out its step.
    m_pipe->settle();
}

void Reader::stopScanning()
{
    // A reader that its pipe has already stopped gets no second stop command.
    if (currentAction() == QkivGlobal::ACTION_SCANNING)
        m_interface->stopCyclicInventory();
}

void Reader::notificationSlot(uchar id, const QVariant& value)
{
    // Adds the reader's name for the id, so that receivers need not look it up.
    emit notification(id, m_interface->getNotificationName(id), value);
}

void Reader::cyclicInventorySlot(const QkivGlobal::TagReadEvent& tag)
{
    emit tagEvent(m_converter.convert(*m_interface, tag));
}

void Reader::initInstance()
{
    const auto follow = [this](auto signal, auto receiver) {
        // Direct, so a relayed signal is emitted in the thread in which the reader emits its own,
        // and before that emit returns. Naming this object as the receiver lets the destructor cut
        // all these connections with one call.
        connect(m_interface.get(), signal, this, receiver, Qt::DirectConnection);
    };
    follow(&QkivReaderInterface::heartBeat, &Reader::heartBeat);
    follow(&QkivReaderInterface::signatureChanged, &Reader::signatureChanged);
    follow(&QkivReaderInterface::tagTypeChanged, &Reader::tagTypeChanged);
    follow(&QkivReaderInterface::changedState, &Reader::changedState);
    follow(&QkivReaderInterface::changedAction, &Reader::changedAction);
    follow(&QkivReaderInterface::changedStatusRegister, &Reader::changedStatusRegister);
    follow(&QkivReaderInterface::changedGpioValues, &Reader::changedGpioValues);
    follow(&QkivReaderInterface::changedRssiEnable, &Reader::changedRssiEnable);
    follow(&QkivReaderInterface::changedReadFrequencyEnable, &Reader::changedReadFrequencyEnable);
    follow(&QkivReaderInterface::changedReaderName, &Reader::changedReaderName);
    follow(&QkivReaderInterface::changedReaderLocation, &Reader::changedReaderLocation);
    follow(&QkivReaderInterface::requestForDelete, &Reader::requestForDelete);
    follow(&QkivReaderInterface::lostConnection, &Reader::lostConnection);
    follow(&QkivReaderInterface::notification, &Reader::notificationSlot);
    follow(&QkivReaderInterface::cyclicInventory, &Reader::cyclicInventorySlot);
}
