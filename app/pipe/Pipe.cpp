/*
 * Runs a chain of elements in a thread of its own and keeps the owner's display in step with it.
 * The owner's calls emit signals that are queued to the first element; from there, state changes
 * and events pass from element to element by direct call. The display element's events come back
 * by blocking call, so the chain stands still until they are handled. The owner therefore never
 * waits for a running chain without calling serveDisplay() in between. The links are made at each
 * start and cut once a stop has left the last element.
 */
#include "Pipe.h"

#include "QkivReaderInterface.h"
#include "ReaderSource.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace {
constexpr int DisplayTraceLevel = 3;
// The longest that the owner sleeps before it looks again whether the chain is waiting for the
// display.
constexpr int WaitStepMs = 1;
} // namespace

Pipe::Pipe(QkivReaderInterface* reader, QObject* parent)
    : QThread(parent)
    , QkivTraceModule("Pipe")
    , m_reader(reader->shared_from_this())
{
    start(HighestPriority);
    // Waits until run() has set m_threadContext and added the source; runInPipeThread() needs the
    // first, and callers count on the second.
    m_ready.acquire();
}

Pipe::~Pipe()
{
    // First of all, so that elements drop the events still under way and the display handlers
    // return at once.
    m_state = State::Stopped;
    blockSignals(true); // the owner is being destroyed as well
    quit();
    // The chain may be stuck in a blocking call to this object. A plain wait() would then never
    // end, as the thread could not get back to its event loop to quit.
    while (!wait(WaitStepMs))
        serveDisplay();
}

void Pipe::run()
{
    // Lives in the pipe's thread, so calls queued to it run there, between two events of the
    // chain.
    QObject context;
    m_threadContext = &context;
    appendPipeElement(new ReaderSource(this));
    m_ready.release();
    exec();
    // Done here because the elements belong to this thread and its event loop has ended.
    qDeleteAll(elements());
}

QList<PipeElement*> Pipe::elements() const
{
    const QMutexLocker lock(&m_elementsMutex);
    // The copy lets callers walk the list without holding the lock. It protects the list only, not
    // the elements in it.
    return m_elements;
}

void Pipe::setDisplayIndex(uint index)
{
    if (elementAt(index))
        m_displayIndex = static_cast<int>(index);
}

bool Pipe::appendPipeElement(PipeElement* element)
{
    // Qt moves an object only from the thread it lives in, and only if it has no parent.
    element->moveToThread(this);
    {
        const QMutexLocker lock(&m_elementsMutex);
        // The size before appending is the index of the new element.
        m_displayIndex = m_elements.size();
        m_elements.append(element);
    }
    // Emitted after the lock is released; a slot that calls elements() would otherwise lock the
    // mutex a second time and hang.
    emit pipeChanged();
    return true;
}

bool Pipe::removePipeElement(uint index)
{
    PipeElement* element = elementAt(index);
    if (!element)
        return false;
    {
        const QMutexLocker lock(&m_elementsMutex);
        m_elements.removeOne(element);
        // Keeps the index inside the list. With three elements and the display at 2, a removal
        // gives min(2, 1) = 1; removing the last remaining element gives -1.
        m_displayIndex = std::min(m_displayIndex, m_elements.size() - 1);
    }
    // Deleted by the pipe's thread when its event loop gets to it, not under a handler that is
    // still running.
    element->deleteLater();
    emit pipeChanged();
    return true;
}

bool Pipe::movePipeElementUp(uint index)
{
    // Moving up means swapping the element before with its next one. Index 0 has none before it
    // and is refused before the unsigned subtraction could wrap.
    return index > 0 && swapWithNext(index - 1);
}

bool Pipe::movePipeElementDown(uint index)
{
    return swapWithNext(index);
}

bool Pipe::swapWithNext(uint index)
{
    // Both places must be filled: in a chain of three, index 2 fails because there is no element
    // 3.
    if (!elementAt(index) || !elementAt(index + 1))
        return false;
    const QMutexLocker lock(&m_elementsMutex);
    m_elements.swapItemsAt(static_cast<int>(index), static_cast<int>(index) + 1);
    return true;
}

void Pipe::evaluate(uint count, TagEvent& tag)
{
    runInPipeThread([&] {
        // Goes in chain order, so an element sees what those before it added. A count beyond the
        // end takes the whole chain.
        for (PipeElement* element : elements().mid(0, static_cast<int>(count)))
            element->evaluate(tag);
    });
}

void Pipe::runInPipeThread(const std::function<void()>& function)
{
    // Inside a display handler the pipe's thread stands still and could not run it.
    if (m_displaying)
        return function();

    // May live on the stack, like all that the lambda captures by reference, because this method
    // does not return before the release.
    QSemaphore done;
    QMetaObject::invokeMethod(m_threadContext, [&] {
        function();
        done.release();
    });
    // An event ahead of the function in the queue may be waiting for the display, so each timeout
    // serves it.
    while (!done.tryAcquire(1, WaitStepMs))
        serveDisplay();
}

void Pipe::settle()
{
    // The empty function queues up behind all that was sent before; once it has run, the chain is
    // through with that. The call after it delivers what the chain has meanwhile queued for the
    // display.
    runInPipeThread([] {});
    serveDisplay();
}

void Pipe::reportFailure(const QString& text)
{
    emit elementFailed(text);
}

void Pipe::reportRefusedStart(const QString& text)
{
    // Set before the signal, so that whoever hears of the failure already finds startRefused()
    // true.
    m_startRefused = true;
    reportFailure(text);
}

// The chain may be waiting for the display while we wait for the chain. No other event is processed.
void Pipe::serveDisplay()
{
    // Delivers only the slot calls queued for this object, which must happen in the thread that it
    // lives in.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void Pipe::startPipe()
{
    trc(1, "Start Pipe");
    settle(); // an earlier stop gets through the chain that it was sent into
    // Linking anew is what brings changes of the list, the order and the display index into
    // effect.
    disconnectPipe();
    connectPipe();
    // State and flag are set before the signal: elements drop events while the pipe is not active,
    // and a refusal of this very start must not be overwritten.
    m_state = State::Running;
    m_startRefused = false;
    emit pipeStart();
}

void Pipe::stopPipe()
{
    trc(1, "Stop Pipe");
    // Events still in the chain are dropped from here on, while the stop itself passes through, as
    // its handlers do not ask for the state.
    m_state = State::Stopped;
    emit pipeStop();
}

void Pipe::pausePipe()
{
    trc(1, "Pause Pipe");
    // A stopped pipe stays stopped, so that continuePipe() still knows it has to start it.
    if (m_state == State::Running)
        m_state = State::Paused;
    emit pipePaused();
}

void Pipe::continuePipe()
{
    // A pipe that was made between two turns of a multiplexed scan has never been started.
    if (m_state == State::Stopped)
        return startPipe();
    trc(1, "Continue Pipe");
    m_state = State::Running;
    m_startRefused = false;
    emit pipeContinued();
}

void Pipe::connectPipe()
{
    trc(1, "Connecting Pipe");
    const QList<PipeElement*> chain = elements();
    if (chain.isEmpty())
        return;

    // The owner emits these signals, but the element must handle them in its own thread, hence the
    // queue.
    const auto queue = [this](auto sender, auto signal, auto receiver, auto slot) {
        m_connections << connect(sender, signal, receiver, slot, Qt::QueuedConnection);
    };
    queue(this, &Pipe::pipeStart, chain.first(), &PipeElement::pipeStartedHandler);
    queue(this, &Pipe::pipeStop, chain.first(), &PipeElement::pipeStoppedHandler);
    queue(this, &Pipe::pipePaused, chain.first(), &PipeElement::pipePausedHandler);
    queue(this, &Pipe::pipeContinued, chain.first(), &PipeElement::pipeContinuedHandler);

    // First, so that the display hears of an event before the next element does.
    connectDisplay(chain.at(m_displayIndex));

    for (int index = 1; index < chain.size(); ++index) {
        const auto link = [&](auto signal, auto slot) {
            // Both ends live in the pipe's thread, so an event runs down the chain as nested calls
            // and is finished before the next begins.
            m_connections << connect(chain[index - 1], signal, chain[index], slot, Qt::DirectConnection);
        };
        link(&PipeElement::pipeStarted, &PipeElement::pipeStartedHandler);
        link(&PipeElement::pipeStopped, &PipeElement::pipeStoppedHandler);
        link(&PipeElement::pipePaused, &PipeElement::pipePausedHandler);
        link(&PipeElement::pipeContinued, &PipeElement::pipeContinuedHandler);
        link(&PipeElement::tagEvent, &PipeElement::tagEventHandler);
        link(&PipeElement::infoEvent, &PipeElement::infoEventHandler);
    }
    // Queued behind the display's own notice of the stop, so displayPipeStopped() is out before
    // the links are cut. If an element holds the stop back, they last until the next start.
    queue(chain.last(), &PipeElement::pipeStopped, this, &Pipe::pipeStoppedHandler);
}

void Pipe::connectDisplay(const PipeElement* element)
{
    const auto relay = [&](auto elementSignal, void (Pipe::*displaySignal)(), const char* text) {
        const auto handler = [this, displaySignal, text] {
            trc(DisplayTraceLevel, text);
            emit(this->*displaySignal)();
        };
        // State changes are only queued; the chain does not wait for the view to take them in.
        m_connections << connect(element, elementSignal, this, handler, Qt::QueuedConnection);
    };
    relay(&PipeElement::pipeStarted, &Pipe::displayPipeStarted, "Display: Pipe started...");
    relay(&PipeElement::pipeStopped, &Pipe::displayPipeStopped, "Display: Pipe stopped...");
    relay(&PipeElement::pipePaused, &Pipe::displayPipePaused, "Display: Pipe paused...");
    relay(&PipeElement::pipeContinued, &Pipe::displayPipeContinued, "Display: Pipe continued...");

    // Needs a receiver in another thread, or it would lock up. The pipe object lives in its
    // owner's thread, not in the one that it runs.
    constexpr auto Blocking = Qt::BlockingQueuedConnection;
    m_connections << connect(element, &PipeElement::tagEvent, this, &Pipe::displayTagEventHandler, Blocking)
                  << connect(element, &PipeElement::infoEvent, this, &Pipe::displayInfoEventHandler, Blocking);
}

void Pipe::disconnectPipe()
{
    if (m_connections.isEmpty())
        return;
    trc(1, "Disconnecting Pipe");
    for (const QMetaObject::Connection& connection : std::exchange(m_connections, {}))
        disconnect(connection);
}

// A trigger may stop the elements behind it while the pipe runs or pauses; the chain then stays.
void Pipe::pipeStoppedHandler()
{
    if (m_state == State::Stopped)
        disconnectPipe();
}

void Pipe::displayTagEventHandler(uint count, const TagEvent& event)
{
    // An event sent before a stop or a pause may arrive after it and is then not shown.
    if (!active())
        return;
    trc(DisplayTraceLevel, [&] { return QString("Display: TagEvent after [%1]").arg(count); });
    // While slots handle the event, the chain is blocked and runInPipeThread() calls its function
    // directly. The earlier value returns even if a slot throws.
    const QScopedValueRollback<bool> displaying(m_displaying, true);
    emit displayTagEvent(event);
}

void Pipe::displayInfoEventHandler(uint count, const InfoEvent& event)
{
    if (!active())
        return;
    trc(DisplayTraceLevel, [&] { return QString("Display: InfoEvent after [%1]").arg(count); });
    const QScopedValueRollback<bool> displaying(m_displaying, true);
    emit displayInfoEvent(event);
}
