/*
 * Checks how a reader goes out of service: when calls begin to fail, when the loss is announced,
 * and when the object is deleted. Spies count the signals, and bench.reader() turns null once the
 * object is gone, which needs a turn of the event loop after destroy(). Other tests cover the way
 * back from a silent phase, a blocked thread and a tag operation waiting in a second thread. The
 * last two cover the settings guard, which writes back the values it managed to read.
 */
#include "Bench.h"
#include "QkivGenericTag.h"
#include "QkivReaderSettingsGuard.h"
#include "TestRunner.h"

#include <QScopedValueRollback>

#include <future>

using namespace QkivGlobal;
using namespace Sim;
using Reader = QkivReaderInterface;

class ReaderLifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void destroyReleasesAtOnceAndDeletesLater()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        Reader* reader = bench.reader();
        QkivGen2Tag* tag = bench.tag();
        QSignalSpy lost(reader, &Reader::lostConnection);
        QSignalSpy deleteRequests(reader, &Reader::requestForDelete);

        reader->destroy();
        // The second call must do nothing, so both signals are still counted once.
        reader->destroy();
        QCOMPARE(lost.size(), 1);
        QCOMPARE(deleteRequests.size(), 1);
        QCOMPARE(reader->currentAction(), ACTION_OFFLINE);
        // The object still exists here, because no event loop has run since destroy(), but its
        // calls already fail. The empty command log at the end shows that they fail without
        // sending anything.
        QCOMPARE(reader->setAttenuation(3), RES_DEVICE_REMOVED);
        QCOMPARE(reader->setWorkingAntenna(1), RES_DEVICE_REMOVED);
        QCOMPARE(reader->reboot(), RES_DEVICE_REMOVED);
        QVERIFY(!bench.manager().readerInterface(reader->readerId()));

        // From here on the local pointer dangles, so the test goes through bench.reader().
        QTRY_VERIFY(!bench.reader());
        // The tag outlives its reader. It must notice the deletion, report it and hand out null
        // instead of the old pointers.
        QCOMPARE(tag->readInformations(), TMI_DEVICE_REMOVED);
        QVERIFY(!tag->readerInterface());
        QVERIFY(!tag->tagManipulatorInterface());
        QCOMPARE(bench.device().commands(), {});
    }

    void aLossFoundByACallIsAnnouncedOnceAfterThatCall()
    {
        Bench bench;
        QSignalSpy lost(bench.reader(), &Reader::lostConnection);
        bench.device().addFault(CommandFault::on(Command::SetAttenuation).dropLink());

        QCOMPARE(bench.reader()->setAttenuation(3), RES_DEVICE_REMOVED);
        QVERIFY(bench.reader()->isOffline());
        // The caller learns of the loss from the result first. The signal follows from the event
        // loop, so no slot can run in the middle of the failing call.
        QCOMPARE(lost.size(), 0);
        QTRY_COMPARE(lost.size(), 1);
        // The loss is already announced, so destroy() must not announce it a second time.
        bench.reader()->destroy();
        QTRY_VERIFY(!bench.reader());
        QCOMPARE(lost.size(), 1);
    }

    void theStateFollowsTheReplies()
    {
        Bench bench;
        bench.device().addFault(CommandFault::on(Command::SetAttenuation).staySilent());
        QCOMPARE(bench.reader()->setAttenuation(3), RES_NO_RESPONSE);
        QCOMPARE(bench.reader()->currentState(), STATE_NOT_RESPONDING);

        // Calls fail at once until the next heartbeat shows the reader alive.
        bench.device().refuse(Command::SetAttenuation);
        Result result = RES_NO_RESPONSE;
        // QTRY_VERIFY evaluates its condition again after it has held. The first half then ends
        // the evaluation, so no further command is sent. RES_ERROR is the device's refusal, which
        // proves that the call reached it again.
        QTRY_VERIFY(result == RES_ERROR || (result = bench.reader()->setAttenuation(3)) == RES_ERROR);
        QCOMPARE(bench.reader()->currentState(), STATE_ONLINE);
    }

    void aBusyThreadDoesNotLoseTheReader()
    {
        constexpr int IntervalMs = 250;
        Bench bench;
        QSignalSpy beats(bench.reader(), &Reader::heartBeat);
        QCOMPARE(bench.reader()->setHeartBeat(true, IntervalMs), RES_OK);

        // Sleeps one interval longer than the time after which a reader counts as lost, with no
        // event loop to handle beats. With a multiplier of 3 that would be 1000 ms.
        QThread::msleep(IntervalMs * (Reader::_heartBeatMultiplier + 1));
        // The sleep leaves about multiplier + 1 beats waiting, so asking for more than multiplier
        // + 2 also demands beats that arrive after it.
        QTRY_VERIFY(beats.size() > Reader::_heartBeatMultiplier + 2);
        QVERIFY(!bench.reader()->isOffline());
    }

    void aReaderWhoseBeatsReturnIsOnlineAgain()
    {
        // The multiplier is static and shared by all readers, so it must be put back even when a
        // check returns early. At 50 ms per beat, 1000 missed beats take 50 s, which keeps the
        // reader from going offline during the waits. It stands before the bench so that it is
        // restored after the bench is gone.
        const QScopedValueRollback patient(Reader::_heartBeatMultiplier, 1000);
        Bench bench;
        QCOMPARE(bench.reader()->setHeartBeat(true, 50), RES_OK);
        bench.device().setSilent();
        QTRY_COMPARE(bench.reader()->currentState(), STATE_NOT_RESPONDING);
        bench.device().setSilent(false);
        QTRY_COMPARE(bench.reader()->currentState(), STATE_ONLINE);
    }

    void anEventLoopInASlotDoesNotDeleteTheReader()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        // An empty value means that the slot did not run, which the final check tells apart from a
        // reader that was deleted too early.
        std::optional<bool> survived;
        connect(bench.reader(), &Reader::cyclicInventory, this, [&] {
            bench.reader()->destroy();
            // Forces pending deletions while the reader is still emitting the signal. Were it
            // deleted here, the emitting code would return into a dead object.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            survived = bench.reader() != nullptr;
        });
        QCOMPARE(bench.reader()->startCyclicInventory(0), RES_OK);

        QTRY_VERIFY(!bench.reader());
        QCOMPARE(survived, true);
    }

    void destroyWakesATagOperationInAnotherThread()
    {
        Bench bench(passiveReader().withTag(plainTag()));
        // Keeps the read waiting for its answer, so the worker thread is inside the call when
        // destroy() comes.
        bench.device().addFault(CommandFault::on(Command::ReadTag).answerPending(20000));
        QkivGenericTag tag(bench.tagId(), bench.passive());
        QList<QThread*> announcers;
        // Without a context object the lambda runs directly in the emitting thread, so the list
        // shows where the state change was announced.
        connect(bench.reader(), &Reader::changedState, [&] { announcers << QThread::currentThread(); });

        auto results = std::async(std::launch::async, [&tag] {
            QByteArray data;
            const auto read = [&] { return tag.readFromTag(QkivGen2Tag::BANK_TID, 0, "pass", 2, data); };
            // The first read is interrupted by destroy(), the second starts on a reader that is
            // already gone, and both must give the same result.
            return QList<TMIResult>{read(), read()};
        });
        QTRY_COMPARE(bench.device().count(Command::ReadTag), 1);
        bench.reader()->destroy();

        // This wait comes before get(), which blocks this thread and would keep the event loop
        // from deleting the reader.
        QTRY_VERIFY(!bench.reader());
        QCOMPARE(results.get(), (QList<TMIResult>{TMI_DEVICE_REMOVED, TMI_DEVICE_REMOVED}));
        QCOMPARE(announcers, {thread()});
    }

    void theGuardPutsBackOnlyWhatItRead()
    {
        Bench bench(passiveReader().withAntennas(2).withParameter(Kiv::VornParameter::EpcSize, "\x0C"));
        const DeviceSettings before = bench.device().settings();
        // The guard cannot read the attenuation, so it has no value to put back and must leave
        // that setting alone.
        bench.device().refuse(Command::GetAttenuation);
        {
            QkivReaderSettingsGuard guard(bench.reader());
            QVERIFY(!guard.saveAttenuation());
            QVERIFY(guard.saveFrequencies());
            QVERIFY(guard.saveAntennaSequence());
            // The 12 is the \x0C that the spec put into the parameter.
            QCOMPARE(guard.save(&QkivKivVornReader::epcSize, &QkivKivVornReader::setEpcSize), 12);
            // The bench holds a passive reader, so a getter of the other class finds nothing to
            // save.
            QVERIFY(!guard.save(&QkivKivTeskReader::devAddr, &QkivKivTeskReader::setDevAddr));
            QCOMPARE(bench.reader()->setFrequency(0, {867000}), RES_OK);
            QCOMPARE(bench.reader()->setAntennaSequence({{2, 0}}), RES_OK);
            QCOMPARE(bench.passive()->setEpcSize(0), RES_OK);
            // The log is emptied as the last step in the scope, so it then holds just what the
            // guard's destructor sends.
            bench.device().clearLog();
        }
        // The values go back in the order in which they were saved, and no SetAttenuation is among
        // them.
        QCOMPARE(bench.device().commands(),
                 (QList<Command>{Command::SetFrequencies, Command::SetAntennaSequence, Command::SetParameter}));
        QCOMPARE(bench.device().settings().frequencies, before.frequencies);
        QCOMPARE(bench.device().settings().antennaSequence, before.antennaSequence);
        QCOMPARE(bench.device().settings().parameters, before.parameters);
    }

    void theGuardGoesOnAfterAFailureAndOutlivesItsReader()
    {
        Bench bench;
        QkivReaderSettingsGuard guard(bench.reader());
        guard.saveAttenuation();
        guard.saveFrequencies();
        bench.device().refuse(Command::SetAttenuation);
        // The refused attenuation shows in the result, but the frequencies saved after it are
        // still written back.
        QCOMPARE(guard.restore(), RES_ERROR);
        QCOMPARE(bench.device().count(Command::SetFrequencies), 1);

        // The guard stays in scope beyond its reader, so restoring and saving must both cope with
        // the reader being gone.
        bench.reader()->destroy();
        QTRY_VERIFY(!bench.reader());
        QCOMPARE(guard.restore(), RES_DEVICE_REMOVED);
        QVERIFY(!guard.saveAttenuation());
    }
};

VESMIRA_TEST(ReaderLifetimeTest)
#include "ReaderLifetimeTest.moc"
