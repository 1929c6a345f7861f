/*
 * Exercises the message queue, the byte FIFO, the in-process pipe and the sleeper for order,
 * limits and wake-ups. Waits of 0 ms take only what is already queued, whereas the hour-long waits
 * can finish in reasonable time only if something wakes them.
 */
#include "QkivFifo.h"
#include "QkivMessageQueue.h"
#include "QkivPipe.h"
#include "QkivSleeper.h"
#include "TestRunner.h"

#include <QElapsedTimer>
#include <QTimer>

#include <future>

class QueuesTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsMessagesApartByIdAndInOrder()
    {
        QkivMessageQueue queue;
        queue.enqueMessage(1, "first");
        queue.enqueMessage(2, "late");
        queue.enqueMessage(1, "");
        queue.clearMessage(2);

        bool ok = false;
        QCOMPARE(queue.waitForMessage(1, 0, &ok), "first");
        // An empty message and a timeout return the same bytes; only the flag tells them apart.
        QCOMPARE(queue.waitForMessage(1, 0, &ok), "");
        QVERIFY(ok);
        QElapsedTimer clock;
        clock.start();
        queue.waitForMessage(2, 30, &ok);
        QVERIFY(!ok);
        // Allows one millisecond less than the 30 asked for, as both clocks count in whole
        // milliseconds.
        QVERIFY(clock.elapsed() >= 29);
    }

    void wakesAWaiterForItsMessageOrForClosing()
    {
        QkivMessageQueue queue;
        constexpr uint Hour = 3'600'000;
        auto served = std::async(std::launch::async, [&] { return queue.waitForMessage(1, Hour); });
        auto unserved = std::async(std::launch::async, [&] { return queue.waitForMessage(2, Hour); });
        queue.enqueMessage(1, "reply");
        // Collected before close is called, so the result can only come from the message. Closing
        // then ends the other wait with empty bytes.
        QCOMPARE(served.get(), "reply");
        queue.close();
        QCOMPARE(unserved.get(), "");
    }

    void staysBoundedWhenNobodyTakes()
    {
        QkivMessageQueue queue;
        // Stores one message more than the limit. The oldest, 0, is dropped, so the first one out
        // is 1.
        for (int i = 0; i <= QkivMessageQueue::MaxMessagesPerId; ++i)
            queue.enqueMessage(1, QByteArray::number(i));
        QCOMPARE(queue.waitForMessage(1, 0), "1");

        QkivFifo fifo;
        QVERIFY(fifo.write(QByteArray(QkivFifo::Capacity - 1, 'x')));
        // One byte is free and two are offered, so the write fails until a read makes room.
        QVERIFY(!fifo.write("ab"));
        QCOMPARE(fifo.read(2), "xx");
        QVERIFY(fifo.write("ab"));
    }

    void pipeAnnouncesEveryWriteAndItsEnd()
    {
        auto [near, far] = QkivPipe::createPair();
        QSignalSpy readable(far.get(), &QIODevice::readyRead);
        QSignalSpy finished(far.get(), &QIODevice::readChannelFinished);

        near->write("abc");
        QTRY_COMPARE(readable.size(), 1);
        QCOMPARE(far->read(1), "a");
        near->write("d");
        // Destroying one end finishes the other's read channel. Unread bytes stay readable there,
        // but writing fails with -1.
        near.reset();

        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(readable.size(), 2);
        QCOMPARE(far->readAll(), "bcd");
        QCOMPARE(far->write("x"), -1);
    }

    void sleepingAliveServesTimers()
    {
        bool fired = false;
        // A zero timer fires only from an event loop, so it proves that the sleep processes
        // events.
        QTimer::singleShot(0, this, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        QkivSleeper::MSleepAlive(20);
        QVERIFY(fired);
        QVERIFY(clock.elapsed() >= 20);
    }
};

VESMIRA_TEST(QueuesTest)
#include "QueuesTest.moc"
