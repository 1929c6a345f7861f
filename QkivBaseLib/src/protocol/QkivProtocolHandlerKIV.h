#pragma once

#include "QkivFrameParser.h"
#include "QkivProtocolHandler.h"
#include "QkivResult.h"
#include "QkivTagEventRecords.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>

#include <deque>
#include <limits>

/// How a request ended.
struct QkivReply
{
    QkivGlobal::Result result = QkivGlobal::RES_ERROR;
    std::optional<Kiv::Status> status; ///< empty when the reader did not answer
    QByteArray payload;

    bool ok() const { return result == QkivGlobal::RES_OK; }
    /// The result with the tag errors told apart.
    QkivGlobal::TMIResult tagResult() const;
};

/// Speaks the reader protocol on one connection. Requests may come from any thread and block it
/// until the reply is there. Interrupts become signals, emitted in order in the thread that this
/// object lives in and with no lock held, so a slot may send requests or close the handler.
class QkivProtocolHandlerKIV : public QkivProtocolHandler
{
    Q_OBJECT

public:
    QkivProtocolHandlerKIV(QIODevice* device, QkivGlobal::DeviceType type, QObject* parent = nullptr);
    ~QkivProtocolHandlerKIV() override;

    QkivReply request(Kiv::Command command, const QByteArray& payload = {});
    /// For the commands that get no reply because they restart the reader.
    QkivGlobal::Result post(Kiv::Command command);
    /// Passes one upload frame to the bootloader; an empty answer is an error.
    QkivGlobal::Result bootloader(QByteArray& reply, const QByteArray& data);

    /// Since the last heartbeat arrived (or the handler was made), however busy the receiving thread is.
    /// While the worker holds back reading, the reader counts as heard.
    qint64 msSinceHeartbeat() const;
    /// Emits now the signals of the interrupts that have arrived so far, and of none that come later.
    void deliverArrived();
    /// A request got no reply, and not a byte has arrived from the reader since it was sent.
    bool hasGoneQuiet() const;
    /// Counts the reader as gone quiet, as after a missed reply, when not a byte of it has arrived
    /// for this long. While the worker holds back reading, the reader counts as heard.
    void goQuietIfUnheardFor(qint64 ms);
    /// Tag reads that arrived while too many interrupts were waiting for the receiving thread, and
    /// were thrown away. A device that can wait loses reads only while a reply is awaited behind
    /// four times as many.
    quint64 droppedReads() const { return m_droppedReads; }

signals:
    void heartBeat();
    void tagEvent(const QkivGlobal::TagEvent& event);
    /// The reader changed its state on its own. Not emitted once a later start or stop has overruled it.
    void stateChanged(Kiv::ReaderState state);
    void statusRegisterChanged(quint64 statusRegister);
    void gpioChanged(quint32 levels);
    void notification(quint8 id, const QByteArray& value);
    void applicationInterrupt(const QByteArray& data);

protected:
    void computeData(const QByteArray& received) override;
    QString describeReceived(const QByteArray& received) const override;
    void deliverPending() override;
    bool mayReadMore() override;
    void readingEnded() override;

private:
    struct Interrupt
    {
        Kiv::Command kind;
        QByteArray payload;
        quint32 inventoryCommandsBefore;
    };

    QkivReply exchange(Kiv::Command command, const QByteArray& payload, uint timeOutMs);
    QkivReply awaitReply(int id, uint timeOutMs);
    QkivFrame nextRequest(Kiv::Command command, const QByteArray& payload);
    void takeReply(const QkivFrame& frame);
    void queueInterrupt(const QkivFrame& frame);
    void drop(const QkivFrame& frame, size_t waiting);
    void reportDropped();
    void scheduleDelivery();
    bool takeInterrupts();
    void deliverInterrupts(QDeadlineTimer deadline, size_t most = std::numeric_limits<size_t>::max());
    void emitInterrupt(const Interrupt& interrupt);

    QkivFrameParser m_parser; // used by the worker alone
    QMutex m_exchangeMutex;   // one request at a time
    std::atomic<quint32> m_requestCount{0};
    std::atomic<int> m_awaitedId{0};
    std::atomic<quint32> m_inventoryCommands{0}; // accepted starts and stops
    QElapsedTimer m_clock;
    std::atomic<qint64> m_lastHeartbeatMs{0};
    // The worker counts what arrives. A request that waits in vain keeps the count it saw when it
    // was sent, so that anything arriving at any time after that ends the quiet without a lock.
    static constexpr quint64 NotQuiet = ~quint64{0};
    std::atomic<quint64> m_arrivals{0};
    std::atomic<quint64> m_quietSince{NotQuiet};
    std::atomic<qint64> m_lastArrivalMs{0}; // set before the count grows

    QMutex m_interruptMutex;
    std::deque<Interrupt> m_interrupts;
    bool m_deliveryScheduled = false; // a delivery is posted and has not begun
    // Taken from the queue a batch at a time, and handed out by the receiving thread alone: one
    // lock for every interrupt cost as much as a read's place in the tree.
    std::deque<Interrupt> m_taken;

    std::atomic<quint64> m_droppedReads{0};
    quint64 m_droppedNow = 0; // in the present run of drops; used by the worker alone
    quint64 m_droppedReadsNow = 0;
};
