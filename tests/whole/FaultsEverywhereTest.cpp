#include "DiagnosticApplication.h"
#include "QkivKivReader.h"
#include "Reader.h"
#include "TestRunner.h"
#include "Visit.h"

#include <QApplication>
#include <QTextEdit>

/// Takes every destination, idle and at work, through each way of being disturbed.
class FaultsEverywhereTest : public QObject
{
    Q_OBJECT

    static void addRows()
    {
        QTest::addColumn<const Destination*>("destination");
        QTest::addColumn<bool>("atWork");
        for (const Destination& destination : allDestinations()) {
            QTest::addRow("%s, idle", qUtf8Printable(destination.name)) << &destination << false;
            if (!destination.workButton.isEmpty())
                QTest::addRow("%s, at work", qUtf8Printable(destination.name)) << &destination << true;
        }
    }

    /// Goes to the row's destination, and adds the disturbance as the next step. It falls into the
    /// middle of a run, and follows at once on any other work.
    static std::unique_ptr<Visit> disturb(const std::function<void(Visit&)>& disturbance)
    {
        QFETCH(const Destination*, destination);
        QFETCH(bool, atWork);
        auto visit = std::make_unique<Visit>(*destination);
        const auto action = [&visit = *visit, disturbance] { disturbance(visit); };
        if (atWork)
            visit->thenWork();
        if (atWork && destination->workIsRun)
            visit->script().add(
                "disturb the run", [] { return true; }, action);
        else
            visit->then("disturb", action);
        return visit;
    }

    static void thenAwaitLoss(Visit& visit)
    {
        visit.script().add(
            "lose the reader", [&] { return !visit.program().readerOf(visit.device()); }, [] {});
    }

    /// What the user can see just before the reader is lost.
    struct BeforeLoss
    {
        QString readerName; // empty for a window on a port of its own
        bool windowOpen = false;
        bool scanning = false;
    };

    static QStringList lossMessages(const Visit& visit) { return visit.messages().filter("was lost"); }

    static std::function<void(Visit&)> noting(std::shared_ptr<BeforeLoss> before,
                                              std::function<void(Visit&)> disturbance)
    {
        return [before = std::move(before), disturbance = std::move(disturbance)](Visit& visit) {
            if (const Reader* reader = visit.program().readerOf(visit.device()))
                before->readerName = reader->name();
            before->windowOpen = visit.window() != nullptr;
            before->scanning = visit.program().ui().text("startButton") == "Stop Scan";
            disturbance(visit);
        };
    }

    /// Adds: a window that the loss has closed, or a scan that it has ended, is told once, by the
    /// reader's name; and nothing is told while neither happened.
    static void thenExpectTheLossTold(Visit& visit, const std::shared_ptr<BeforeLoss>& before)
    {
        const auto isToBeTold = [&visit, before] {
            const bool closed = before->windowOpen && !visit.window();
            const bool scanEnded = before->scanning && visit.program().ui().text("startButton") == "Start Scan";
            return !before->readerName.isEmpty() && (closed || scanEnded);
        };
        visit.script().add(
            "see the loss told", [&visit, isToBeTold] { return !isToBeTold() || !lossMessages(visit).isEmpty(); },
            [] {});
        visit.then("see it told once", [&visit, before, isToBeTold] {
            const QStringList told = lossMessages(visit);
            if (!isToBeTold()) {
                QVERIFY2(told.isEmpty(), qUtf8Printable(told.join('\n')));
                return;
            }
            QCOMPARE(told.size(), 1);
            QVERIFY2(told.first().contains("reader " + before->readerName + " was lost"), qUtf8Printable(told.first()));
        });
    }

    /// Adds: neither the broken run nor new work may show green.
    static void thenExpectNoGreen(Visit& visit)
    {
        QFETCH(const Destination*, destination);
        QFETCH(bool, atWork);
        if ((!atWork || !destination->workIsRun) && !destination->portPerCommand) {
            visit.then("work without the reader", [&] {
                if (visit.pane())
                    visit.pane()->showState(StatusPane::Blank);
                visit.tryWork();
            });
        }
        const auto isGreen = [&] { return visit.pane() && WindowDriver(visit.window()).paneState() == StatusPane::Ok; };
        visit.script().add(
            "see no green", [isGreen] { return !isGreen(); }, [] {});
        visit.then("still see no green", [&, isGreen] {
            QVERIFY2(!isGreen(), qUtf8Printable(visit.pane() ? visit.pane()->edit()->toPlainText() : QString()));
        });
    }

    static void expectRadioOff(const Sim::SimulatedReader& device)
    {
        QTRY_VERIFY(!device.isScanning());
        QTRY_VERIFY(!device.antennaPower());
        // The diagnostic application's automatic search keeps the carrier on as well.
        if (device.identity().application() == QkivGlobal::APP_VORN_QUARVEL_DIAG)
            QTRY_VERIFY(!device.with<Sim::DiagnosticApplication>(&Sim::DiagnosticApplication::searching));
    }

    static void finishAndExpectRadioOff(Visit& visit)
    {
        QFETCH(const Destination*, destination);
        visit.finish();
        if (destination->menu != Destination::ScannedTagMenu)
            expectRadioOff(visit.device());
    }

private slots:
    void initTestCase() { Visit::prepareMachine(); }

    void theLinkDrops_data() { addRows(); }
    void theLinkDrops()
    {
        const auto before = std::make_shared<BeforeLoss>();
        const auto visit = disturb(noting(before, [](Visit& visit) { visit.device().dropLink(); }));
        thenAwaitLoss(*visit);
        thenExpectTheLossTold(*visit, before);
        thenExpectNoGreen(*visit);
        visit->finish();
        QVERIFY(lossMessages(*visit).size() <= 1);
    }

    void theReaderFallsSilent_data() { addRows(); }
    void theReaderFallsSilent()
    {
        QFETCH(const Destination*, destination);
        const auto before = std::make_shared<BeforeLoss>();
        const auto visit = disturb(noting(before, [](Visit& visit) {
            // The usual heartbeat would only make the wait longer.
            constexpr ushort HeartbeatMs = 10;
            if (Reader* reader = visit.program().readerOf(visit.device()))
                qobject_cast<QkivKivReader*>(reader->readerInterface())->setHeartBeat(true, HeartbeatMs);
            visit.device().setSilent();
        }));
        // A bootloader has no heartbeat that could be missed.
        if (visit->device().identity().system == QkivGlobal::SYSTEM_FIRMWARE) {
            thenAwaitLoss(*visit);
            thenExpectTheLossTold(*visit, before);
        }
        if (!destination->portPerCommand)
            thenExpectNoGreen(*visit);
        visit->finish();
        QVERIFY(lossMessages(*visit).size() <= 1);
    }

    void theReaderIsReplugged_data() { addRows(); }
    void theReaderIsReplugged()
    {
        QFETCH(const Destination*, destination);
        const auto before = std::make_shared<BeforeLoss>();
        const auto visit = disturb(noting(before, [](Visit& visit) { visit.device().reboot(); }));
        thenAwaitLoss(*visit);
        thenExpectTheLossTold(*visit, before);
        thenExpectNoGreen(*visit);
        // The new reader replaces the lost one, whose object is deleted under the open dialog.
        visit->then("plug it in", [&] {
            // After an upload the program has attached it again by itself. A window on a port of
            // its own opens it again when it works.
            if (destination->portChoice.isEmpty() && !visit->program().readerOf(visit->device()))
                visit->program().attach(visit->device());
        });
        visit->then("work on", [&] { visit->tryWork(); });
        finishAndExpectRadioOff(*visit);
    }

    void escapeIsPressed_data() { addRows(); }
    void escapeIsPressed()
    {
        const auto visit = disturb([](Visit& visit) {
            if (visit.window())
                QTest::keyClick(visit.window(), Qt::Key_Escape);
        });
        finishAndExpectRadioOff(*visit);
    }

    void theMainWindowCloses_data() { addRows(); }
    void theMainWindowCloses()
    {
        const auto visit = disturb([](Visit&) { QApplication::closeAllWindows(); });
        visit->finish();
        visit->endProgram();
        expectRadioOff(visit->device());
    }
};

VESMIRA_TEST(FaultsEverywhereTest)
#include "FaultsEverywhereTest.moc"
