#pragma once

#include "InfoEvent.h"
#include "QkivTraceModule.h"
#include "TagEvent.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class PipeElement;
class QkivReaderInterface;

/// The event pipeline of one reader: a chain of elements that run in a thread of their own. What
/// the display element sends on is emitted again in the thread that owns the pipe, and the chain
/// waits for that, so it cannot run ahead of the view.
///
/// Everything but active(), reader() and reading the list is for the owning thread.
class Pipe : public QThread, private QkivTraceModule
{
    Q_OBJECT

public:
    /// The new pipe holds one element, a ReaderSource. It keeps the reader object alive.
    explicit Pipe(QkivReaderInterface* reader, QObject* parent = nullptr);
    ~Pipe() override;

    /// Started or continued, and not stopped or paused since.
    bool active() const { return m_state == State::Running; }
    QkivReaderInterface* reader() const { return m_reader.get(); }

    QList<PipeElement*> elements() const;
    int elementCount() const { return elements().size(); }
    int elementIndex(PipeElement* element) const { return elements().indexOf(element); }
    /// Null beyond the end.
    PipeElement* elementAt(uint index) const { return elements().value(static_cast<int>(index)); }

    /// The display follows the position, not the element. -1 in an empty pipe.
    int displayIndex() const { return m_displayIndex; }
    void setDisplayIndex(uint index);

    // A running chain follows these at its next start.
    /// Takes the element over and makes it the display element.
    bool appendPipeElement(PipeElement* element);
    bool removePipeElement(uint index);
    bool movePipeElementUp(uint index);
    bool movePipeElementDown(uint index);

    /// Lets the first `count` elements add to the event what they would add, without acting.
    void evaluate(uint count, TagEvent& tag);

    /// Runs the function between two events of the chain and waits for it.
    void runInPipeThread(const std::function<void()>& function);
    /// Returns when the chain has handled all that was sent to it, and the display has been told.
    void settle();

    /// For an element that cannot do its work, in words for the user. Any thread may call it; the
    /// owner hears of it through elementFailed().
    void reportFailure(const QString& text);
    /// For the source whose reader would not start or continue its inventory: a failure, after
    /// which the pipe counts as refused until it is started or continued again.
    void reportRefusedStart(const QString& text);
    /// Whether the reader refused the last start or continue that reached the source.
    bool startRefused() const { return m_startRefused; }

public slots:
    void startPipe();
    void stopPipe();
    void pausePipe();
    void continuePipe();

signals:
    void displayPipeStarted();
    void displayPipeStopped();
    void displayPipePaused();
    void displayPipeContinued();
    void displayTagEvent(const TagEvent& event);
    void displayInfoEvent(const InfoEvent& event);
    void pipeStart();
    void pipeStop();
    /// An element was added or removed.
    void pipeChanged();
    /// Emitted in the thread of the element that failed.
    void elementFailed(const QString& text);
    void pipePaused();
    void pipeContinued();

protected:
    void run() override;

private:
    enum class State {
        Stopped,
        Running,
        Paused,
    };

    bool swapWithNext(uint index);
    void connectPipe();
    void connectDisplay(const PipeElement* element);
    void disconnectPipe();
    void pipeStoppedHandler();
    void displayTagEventHandler(uint count, const TagEvent& event);
    void displayInfoEventHandler(uint count, const InfoEvent& event);
    void serveDisplay();

    const std::shared_ptr<QkivReaderInterface> m_reader;
    mutable QMutex m_elementsMutex;
    QList<PipeElement*> m_elements;
    int m_displayIndex = 0;
    std::atomic<State> m_state{State::Stopped};
    std::atomic<bool> m_startRefused{false};
    QList<QMetaObject::Connection> m_connections;
    bool m_displaying = false; // the pipe's thread is waiting for us
    QSemaphore m_ready;
    QObject* m_threadContext = nullptr; // lives in the pipe's thread
};
